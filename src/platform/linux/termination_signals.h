#pragma once

namespace vorlin {

// SIGTERM, SIGINT and SIGHUP turned into something an event loop can wait for: the signal
// handler only writes a byte to a pipe, whose reading end the loop watches; the program
// then ends in its own good time (saving its files). One per process.
class TerminationSignals {
  public:
    // Installs the handlers. Throws std::system_error when the pipe cannot be made.
    TerminationSignals();
    // Restores the default handling.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Readable once a signal arrived.
    int ReadableDescriptor() const { return read_end_; }
    // Empties the pipe; returns whether a signal had arrived.
    bool Take();

  private:
    int read_end_ = -1;
    int write_end_ = -1;
};

}  // namespace vorlin
