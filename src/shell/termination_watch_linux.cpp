#include <QApplication>
#include <QSocketNotifier>

#include "platform/linux/termination_signals.h"
#include "shell/termination_watch.h"

namespace vorlin {

struct TerminationWatch::Watch {
    TerminationSignals termination;
    QSocketNotifier notifier{termination.ReadableDescriptor(), QSocketNotifier::Read};
};

TerminationWatch::TerminationWatch() : watch_(std::make_unique<Watch>()) {
    connect(&watch_->notifier, &QSocketNotifier::activated, this, [this] {
        if (watch_->termination.Take()) {
            QApplication::quit();
        }
    });
}

TerminationWatch::~TerminationWatch() = default;

}  // namespace vorlin
