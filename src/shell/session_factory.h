#pragma once

#include <memory>

#include "shell/desktop_session.h"

namespace vorlin {

// The desktop session of the platform the program runs on, with every port it can offer;
// when the keyboard cannot be reached, a session that runs the windows only and says why.
std::unique_ptr<DesktopSession> MakeDesktopSession(EventPump& pump);

}  // namespace vorlin
