#pragma once

#include <memory>

#include "platform/ports.h"

namespace vorlin {

// The persistence services of the platform the program runs on.
std::unique_ptr<DurableFiles> MakeDurableFiles();
std::unique_ptr<DataFolderLocator> MakeDataFolderLocator();
std::unique_ptr<StartupRegistration> MakeStartupRegistration();

}  // namespace vorlin
