#include "platform/linux/linux_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/linux/program_parameters.h"
#include "text/utf.h"

extern char** environ;

namespace vorlin {

namespace {

// RFC 3986: a letter, then letters, digits, "+", "-" or ".", then a colon. A single letter
// is taken for a path, as "C:" would be.
bool IsUrl(std::string_view target) {
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2) {
        return false;
    }
    const auto is_letter = [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    };
    if (!is_letter(target[0])) {
        return false;
    }
    for (std::size_t index = 1; index < colon; ++index) {
        const char character = target[index];
        if (!is_letter(character) && !(character >= '0' && character <= '9') && character != '+' &&
            character != '-' && character != '.') {
            return false;
        }
    }
    return true;
}

bool IsExecutableFile(const std::filesystem::path& path) {
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Closes a descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }
    void Close() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }

  private:
    int descriptor_;
};

// In the started program, before it runs: only calls that are safe between fork and exec
// in a program with threads (async-signal-safe ones).
[[noreturn]] void BecomeProgram(const char* program, char* const* arguments, int input,
                                int error_report, int highest_descriptor) {
    ::setsid();  // out of our session: a Ctrl+C in our terminal is not for it
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction default_handling = {};
    default_handling.sa_handler = SIG_DFL;
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        // Handlers go at exec by themselves; ignored signals (SIGPIPE, say) would stay so.
        sigaction(signal_number, &default_handling, nullptr);
    }
    ::dup2(input, STDIN_FILENO);
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int descriptor = 3; descriptor <= highest_descriptor; ++descriptor) {
            ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        }
    }
    ::execve(program, arguments, environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(error_report, &error, sizeof error);
    ::_exit(127);
}

// Starts the program with the arguments (the first is its name) as a grandchild whose
// parent has already ended, so that the system's reaper, not we, collects it when it
// ends. 0 once the program runs, else the errno of the failure.
int StartDetached(const std::filesystem::path& program, const std::vector<std::string>& texts) {
    std::vector<char*> arguments;
    for (const std::string& text : texts) {
        arguments.push_back(const_cast<char*>(text.c_str()));
    }
    arguments.push_back(nullptr);

    // The report pipe closes by itself when exec succeeds; a failure writes its errno.
    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return errno;
    }
    Descriptor report_read(report[0]);
    Descriptor report_write(report[1]);
    const Descriptor input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (input.Get() < 0) {
        return errno;
    }
    struct rlimit limit = {};
    const int highest_descriptor =
        ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
            ? static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536)) - 1
            : 65535;

    const pid_t child = ::fork();
    if (child < 0) {
        return errno;
    }
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            BecomeProgram(program.c_str(), arguments.data(), input.Get(), report_write.Get(),
                          highest_descriptor);
        }
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written =
                ::write(report_write.Get(), &error, sizeof error);
        }
        ::_exit(0);
    }
    report_write.Close();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report_read.Get(), &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    if (got == 0) {
        return 0;
    }
    return got == sizeof error ? error : EIO;
}

}  // namespace

std::optional<std::filesystem::path> FindOnPath(const std::string& name) {
    const char* const path = std::getenv("PATH");
    // A PATH that is not set means the system's default folders.
    const std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string_view::npos) {
            end = folders.size();
        }
        // An empty entry is the current folder, as the shell reads it.
        const std::string_view folder = folders.substr(start, end - start);
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : std::string(folder)) / name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool LinuxLauncher::Open(std::u16string_view target, std::u16string_view parameters) {
    if (target.empty() || target.find(u'\0') != std::u16string_view::npos ||
        parameters.find(u'\0') != std::u16string_view::npos) {
        return false;  // an argument cannot hold a NUL
    }
    const std::string target_text = Utf16ToUtf8(target);
    const auto open_with_desktop = [](const std::string& what) {
        const auto opener = FindOnPath("xdg-open");
        return opener && StartDetached(*opener, {"xdg-open", what}) == 0;
    };
    if (IsUrl(target_text)) {
        return open_with_desktop(target_text);
    }

    std::filesystem::path program;
    const bool by_path = target_text.find('/') != std::string::npos;
    if (!by_path) {
        const auto found = FindOnPath(target_text);
        if (!found) {
            return false;
        }
        program = *found;
    } else {
        std::error_code error;
        // Absolute, so that no path is ever taken for an option of the program given it.
        const std::filesystem::path path = std::filesystem::absolute(target_text, error);
        if (error || !std::filesystem::exists(path, error)) {
            return false;
        }
        if (!IsExecutableFile(path)) {
            return open_with_desktop(path.string());  // a folder or a document
        }
        program = path;
    }
    std::vector<std::string> arguments = {target_text};
    for (const std::u16string& argument : SplitProgramParameters(parameters)) {
        arguments.push_back(Utf16ToUtf8(argument));
    }
    const int error = StartDetached(program, arguments);
    if (error == ENOEXEC && by_path) {
        // Execute permission on a file that is no program (every file on some shared
        // drives has it): a document after all.
        return open_with_desktop(program.string());
    }
    return error == 0;
}

}  // namespace vorlin
