#pragma once

// Processes, descriptors and environment variables that the tests of the Linux ports set up
// and look at. Linked by the test programs only; it keeps the system's headers out of the
// tests.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorlin::testing {

// A program the test starts, with its standard input and output connected to the test
// (standard error stays the test's). It is ended, if it still runs, when the object goes.
class ChildProcess {
  public:
    // Nothing when the program cannot be started (not installed).
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Id() const { return id_; }
    bool WriteLine(const std::string& line);
    // The next line of its output, without the line end; nothing when none came in time or
    // the output ended.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Closes its input, asks it to end (SIGTERM), and kills it when it has not ended after
    // two seconds. True when it had ended by itself with status 0.
    bool Stop();
    // Whether it has ended by now (it is then collected).
    bool HasEnded();
    // Stops it where it is (SIGSTOP), as a hung program; and lets it go on (SIGCONT).
    void Freeze();
    void Thaw();

  private:
    ChildProcess(int id, int input, int output);

    int id_;
    int input_;
    int output_;
    std::string buffered_;
    bool ended_ = false;
    int exit_status_ = -1;
};

// Sets an environment variable (or removes it, for nothing) while it lives.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// An open descriptor with the given number that a started program would inherit (no
// close-on-exec flag), while it lives.
class InheritableDescriptor {
  public:
    explicit InheritableDescriptor(int number);
    ~InheritableDescriptor();
    InheritableDescriptor(const InheritableDescriptor&) = delete;
    InheritableDescriptor& operator=(const InheritableDescriptor&) = delete;

    bool IsOpen() const;

  private:
    int number_;
};

// Whether this process has children, ended or running.
bool HasChildProcesses();
// Whether a process with that id exists (ended but uncollected processes count).
bool ProcessExists(int process_id);
// Ends a process that a test started by other means than ChildProcess.
void KillProcess(int process_id);
// The path of this test program.
std::string OwnProgramPath();

}  // namespace vorlin::testing
