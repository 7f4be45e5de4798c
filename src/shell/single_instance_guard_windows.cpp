#include "platform/win32/win32_single_instance.h"
#include "shell/single_instance_guard.h"

namespace vorlin {

struct SingleInstanceGuard::Place {
    SingleInstance semaphore;
};

SingleInstanceGuard::SingleInstanceGuard() : place_(std::make_unique<Place>()) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::TakeFirstPlace() {
    return !place_->semaphore.AlreadyRunning();
}

bool SingleInstanceGuard::AskRunningInstanceToShow() {
    return place_->semaphore.RestoreRunningInstance();
}

}  // namespace vorlin
