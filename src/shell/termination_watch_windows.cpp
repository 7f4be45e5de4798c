#include "shell/termination_watch.h"

namespace vorlin {

struct TerminationWatch::Watch {};

TerminationWatch::TerminationWatch() : watch_(std::make_unique<Watch>()) {}

TerminationWatch::~TerminationWatch() = default;

}  // namespace vorlin
