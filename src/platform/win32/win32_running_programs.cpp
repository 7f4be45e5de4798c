/*
 * Collects the full image paths of the running processes that this user can open, sorted and
 * without duplicates. EnumProcesses is retried with a doubling buffer until the id list fits. Each
 * process is then queried on its own, and any that cannot be opened or named are skipped.
 */
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/running_programs.h"
#include "platform/win32/win32_conversions.h"
#include "platform/win32/win32_handles.h"

namespace vorlin {

namespace {

// The process list, and each process's image path as far as this user may read it.
class Win32RunningPrograms final : public RunningPrograms {
  public:
    std::vector<std::u16string> ProgramPaths() override {
        std::vector<DWORD> ids(1024);
        DWORD bytes = 0;
        // The list is complete only when it did not fill the buffer.
        for (;;) {
            const DWORD size = static_cast<DWORD>(ids.size() * sizeof(DWORD));
            if (!::EnumProcesses(ids.data(), size, &bytes)) {
                return {};
            }
            // With 1024 ids the buffer is 4096 bytes, and a full 4096 may mean the list was cut,
            // so the buffer grows to 2048 ids. Growth stops at 65536 ids, and whatever fits is
            // used.
            if (bytes < size || ids.size() >= 65536) {
                break;
            }
            ids.resize(ids.size() * 2);
        }
        ids.resize(bytes / sizeof(DWORD));
        std::vector<std::u16string> paths;
        for (const DWORD id : ids) {
            const KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
            if (!process) {
                continue;
            }
            // 32768 wide characters is the longest path Windows allows.
            std::vector<wchar_t> buffer(32768);
            DWORD length = static_cast<DWORD>(buffer.size());
            if (::QueryFullProcessImageNameW(process.Get(), 0, buffer.data(), &length)) {
                paths.push_back(FromWide(std::wstring_view(buffer.data(), length)));
            }
        }
        std::sort(paths.begin(), paths.end());
        // Several instances of one program yield one path.
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        return paths;
    }
};

}  // namespace

std::unique_ptr<RunningPrograms> MakeRunningPrograms() {
    return std::make_unique<Win32RunningPrograms>();
}

}  // namespace vorlin
