#include "platform/win32/win32_persistence.h"

#include "platform/persistence_services.h"
#include "platform/win32/win32_handles.h"

#include <shlobj.h>
#include <windows.h>

#include <random>
#include <string>
#include <system_error>

namespace vorlin {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValue[] = L"Vorlin";

[[noreturn]] void ThrowLastError(const std::string& what, const std::filesystem::path& path) {
    throw std::filesystem::filesystem_error(
        what, path, std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
}

class Win32DurableFileWriter final : public DurableFileWriter {
  public:
    Win32DurableFileWriter(std::filesystem::path target,
                           std::optional<std::filesystem::path> backup)
        : target_(std::move(target)), backup_(std::move(backup)) {
        std::random_device random;
        for (int attempt = 0; attempt < 16 && !handle_; ++attempt) {
            temporary_ = target_;
            temporary_ += L".tmp" + std::to_wstring(random() % 1'000'000);
            handle_.Reset(::CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!handle_ && ::GetLastError() != ERROR_FILE_EXISTS) {
                break;
            }
        }
        if (!handle_) {
            ThrowLastError("cannot create a temporary file", temporary_);
        }
    }

    ~Win32DurableFileWriter() override {
        handle_.Reset();  // an open file cannot be deleted
        if (!committed_) {
            ::DeleteFileW(temporary_.c_str());
        }
    }

    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!::WriteFile(handle_.Get(), bytes.data(), chunk, &written, nullptr)) {
                ThrowLastError("cannot write", temporary_);
            }
            bytes.remove_prefix(written);
        }
    }

    void Commit() override {
        if (!::FlushFileBuffers(handle_.Get())) {
            ThrowLastError("cannot flush to disk", temporary_);
        }
        handle_.Reset();
        const bool target_exists = ::GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (target_exists) {
            if (backup_) {
                ::DeleteFileW(
                    backup_->c_str());  // an old backup that cannot go does not stop the save
            }
            if (!::ReplaceFileW(target_.c_str(), temporary_.c_str(),
                                backup_ ? backup_->c_str() : nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
                ThrowLastError("cannot put the new file in place", target_);
            }
        } else if (!::MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH)) {
            ThrowLastError("cannot put the new file in place", target_);
        }
        committed_ = true;
    }

  private:
    std::filesystem::path target_;
    std::optional<std::filesystem::path> backup_;
    std::filesystem::path temporary_;
    KernelHandle handle_;
    bool committed_ = false;
};

}  // namespace

std::unique_ptr<DurableFileWriter> Win32DurableFiles::Create(
    const std::filesystem::path& target, const std::optional<std::filesystem::path>& backup) {
    return std::make_unique<Win32DurableFileWriter>(target, backup);
}

std::filesystem::path Win32DataFolder::DefaultDataFolder() const {
    wchar_t folder[1024] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT,
                                  folder))) {
        folder[0] = L'\0';
    }
    return std::filesystem::path(std::wstring(folder) + L"\\Vorlin");
}

void Win32RunKey::SetRunAtStartup(bool enable, const std::filesystem::path& program) {
    HKEY opened = nullptr;
    LONG result = ::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_SET_VALUE, nullptr, &opened, nullptr);
    if (result != ERROR_SUCCESS) {
        throw std::system_error(static_cast<int>(result), std::system_category(),
                                "Cannot open the Run key of the registry");
    }
    const RegistryKey key(opened);
    if (enable) {
        const std::wstring value = program.wstring();
        result = ::RegSetValueExW(key.Get(), kRunValue, 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    } else {
        result = ::RegDeleteValueW(key.Get(), kRunValue);
        if (result == ERROR_FILE_NOT_FOUND) {
            result = ERROR_SUCCESS;
        }
    }
    if (result != ERROR_SUCCESS) {
        throw std::system_error(static_cast<int>(result), std::system_category(),
                                "Cannot change the Vorlin value of the Run key");
    }
}

bool Win32RunKey::IsRegistered() const {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return false;
    }
    const RegistryKey key(opened);
    return ::RegQueryValueExW(key.Get(), kRunValue, nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::unique_ptr<DurableFiles> MakeDurableFiles() {
    return std::make_unique<Win32DurableFiles>();
}

std::unique_ptr<DataFolderLocator> MakeDataFolderLocator() {
    return std::make_unique<Win32DataFolder>();
}

std::unique_ptr<StartupRegistration> MakeStartupRegistration() {
    return std::make_unique<Win32RunKey>();
}

}  // namespace vorlin
