#pragma once

#include <memory>

#include "persist/platform_services.h"

namespace vorlin {

// The persistence services of the platform the program runs on.
std::unique_ptr<DurableFiles> MakeDurableFiles();
std::unique_ptr<DataFolderLocator> MakeDataFolderLocator();
std::unique_ptr<StartupRegistration> MakeStartupRegistration();

}  // namespace vorlin
