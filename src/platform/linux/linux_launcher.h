#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"

namespace vorlin {

// Opens what a run item names, as the desktop would:
// - a URL ("scheme:...", such as https://, mailto:, file://), a folder, or a file that is not
//   a program goes to `xdg-open`, which hands it to the user's chosen application (the
//   parameters are not used: xdg-open takes nothing else);
// - a program (a file with execute permission, by path, or a bare name found on PATH) is
//   started directly with the parameters split into arguments (SplitProgramParameters).
// Nothing passes through a shell, so no text of the item is ever taken for a command.
//
// The started program is on its own: the call does not wait for it, it is not our child
// (so it leaves no zombie when it ends), it runs in a session of its own, with standard
// input from /dev/null, default signal handling, and none of our other open files.
class LinuxLauncher final : public Launcher {
  public:
    // True once the program (or xdg-open) has started. False when the target is empty,
    // does not exist (a path, or a bare name not on PATH), cannot be started, or needs
    // xdg-open and there is none. What xdg-open then makes of the target is its own
    // affair: it has no way to tell us.
    bool Open(std::u16string_view target, std::u16string_view parameters) override;
};

// The executable file that a bare program name runs, looked up in PATH as a shell would;
// nothing when no folder of PATH holds one.
std::optional<std::filesystem::path> FindOnPath(const std::string& name);

}  // namespace vorlin
