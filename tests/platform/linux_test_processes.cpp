/*
 * Starts helper programs with posix_spawnp, with pipes on their standard input and output, and
 * gives line-by-line reads with a deadline plus a SIGTERM-then-SIGKILL stop. The rest are small
 * scoped or one-shot probes: an environment variable restored on destruction, a descriptor number
 * held open without close-on-exec, and checks for children, process existence and this program's
 * own path.
 */
#include "linux_test_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace vorlin::testing {

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& command) {
    int to_child[2] = {-1, -1};
    int from_child[2] = {-1, -1};
    // Both pipes are close-on-exec so the parent's ends never reach the child. dup2 does not copy
    // that flag, so the child's standard input and output stay open across exec.
    if (::pipe2(to_child, O_CLOEXEC) != 0) {
        return nullptr;
    }
    if (::pipe2(from_child, O_CLOEXEC) != 0) {
        ::close(to_child[0]);
        ::close(to_child[1]);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        // The pointers borrow the strings of `command`, which outlives the spawn call.
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t id = 0;
    const int result =
        posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    if (result != 0) {
        ::close(to_child[1]);
        ::close(from_child[0]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(id, to_child[1], from_child[0]));
}

ChildProcess::ChildProcess(int id, int input, int output)
    : id_(id), input_(input), output_(output) {}

ChildProcess::~ChildProcess() {
    Stop();
    if (output_ >= 0) {
        ::close(output_);
    }
}

bool ChildProcess::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    // False once Stop has closed the input, or on a short or failed write.
    return input_ >= 0 &&
           ::write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Lines already buffered come first: a chunk "a\nb\n" yields "a" and then "b" without
        // polling again.
        if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd waiting = {output_, POLLIN, 0};
        // A timeout or an interrupted poll loops back to check the deadline again.
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        std::array<char, 4096> chunk = {};
        const ssize_t got = ::read(output_, chunk.data(), chunk.size());
        // End of file or a read error ends the reading. A last line without a line end stays
        // buffered and is never returned.
        if (got <= 0) {
            return std::nullopt;
        }
        buffered_.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

bool ChildProcess::HasEnded() {
    if (!ended_) {
        int status = 0;
        // Checks without blocking, once. After the child is collected its id is never waited on
        // again, and a child ended by a signal keeps an exit status of -1.
        if (::waitpid(id_, &status, WNOHANG) == id_) {
            ended_ = true;
            exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    return ended_;
}

void ChildProcess::Freeze() {
    ::kill(id_, SIGSTOP);
}

void ChildProcess::Thaw() {
    ::kill(id_, SIGCONT);
}

bool ChildProcess::Stop() {
    // Closing the input first gives a child that reads standard input its end of file.
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
    if (HasEnded()) {
        return exit_status_ == 0;
    }
    // A frozen child could not run a SIGTERM handler, so it is continued first.
    Thaw();
    ::kill(id_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!HasEnded() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended_) {
        ::kill(id_, SIGKILL);
        int status = 0;
        ::waitpid(id_, &status, 0);
        ended_ = true;
    }
    // Whenever a signal had to be sent, the result is false, even if the child then exited with 0.
    return false;
}

EnvironmentVariable::EnvironmentVariable(const char* name, const std::optional<std::string>& value)
    : name_(name) {
    if (const char* old = std::getenv(name)) {
        old_ = old;
    }
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

EnvironmentVariable::~EnvironmentVariable() {
    if (old_) {
        ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

InheritableDescriptor::InheritableDescriptor(int number) : number_(number) {
    // open without O_CLOEXEC, and dup2 onto the number, both leave the descriptor inheritable.
    // When open already returns the wanted number, it is kept as it is.
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != number_) {
        ::dup2(opened, number_);
        ::close(opened);
    }
}

InheritableDescriptor::~InheritableDescriptor() {
    ::close(number_);
}

bool InheritableDescriptor::IsOpen() const {
    const int flags = ::fcntl(number_, F_GETFD);
    // F_GETFD fails on a closed number. A descriptor marked close-on-exec also counts as not open
    // here.
    return flags >= 0 && (flags & FD_CLOEXEC) == 0;
}

bool HasChildProcesses() {
    siginfo_t info = {};
    // WNOWAIT: look without collecting.
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
}

bool ProcessExists(int process_id) {
    // Signal 0 tests for existence only. EPERM means the process exists but belongs to someone
    // else.
    return ::kill(process_id, 0) == 0 || errno == EPERM;
}

void KillProcess(int process_id) {
    ::kill(process_id, SIGKILL);
}

std::string OwnProgramPath() {
    // The non-error-code overload throws filesystem_error when the link cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

}  // namespace vorlin::testing
