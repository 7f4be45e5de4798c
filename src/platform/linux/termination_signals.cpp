#include "platform/linux/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace vorlin {

namespace {

// The one place a signal handler may write to; set while a TerminationSignals exists.
std::atomic<int> signal_pipe{-1};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void NoteTerminationSignal(int) {
    const int saved_errno = errno;
    const int pipe = signal_pipe.load();
    if (pipe >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(pipe, &byte, 1);
    }
    errno = saved_errno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot make the signal pipe");
    }
    read_end_ = ends[0];
    write_end_ = ends[1];
    signal_pipe.store(write_end_);
    struct sigaction action = {};
    action.sa_handler = NoteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
    signal_pipe.store(-1);
    ::close(read_end_);
    ::close(write_end_);
}

bool TerminationSignals::Take() {
    char bytes[16];
    bool taken = false;
    while (::read(read_end_, bytes, sizeof bytes) > 0) {
        taken = true;
    }
    return taken;
}

}  // namespace vorlin
