#pragma once

#include <QObject>

#include <memory>

namespace vorlin {

// Ends the program in good order (through QApplication::quit, so the files are saved) when
// the system asks it to terminate: SIGTERM, SIGINT or SIGHUP on Linux. Windows tells the
// program through its session-end messages, which Qt turns into the same quit.
class TerminationWatch final : public QObject {
    Q_OBJECT

  public:
    TerminationWatch();
    ~TerminationWatch() override;

  private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

}  // namespace vorlin
