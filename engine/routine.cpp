/*
 * Records what a coroutine waits for and settles who destroys its frame. Each co_await stores its
 * wait in the promise and suspends, leaving waitKind and the matching field for whoever resumes
 * it. A Routine destroys its frame unless release has handed the handle on.
 */
#include "engine/routine.h"

#include "engine/behaviour.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(wait::Seconds w) {
    waitKind = WaitKind::Seconds;
    duration = w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(wait::RealSeconds w) {
    waitKind = WaitKind::RealSeconds;
    duration = w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(wait::NextFrame) {
    waitKind = WaitKind::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(wait::EndOfFrame) {
    waitKind = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(wait::Until w) {
    waitKind = WaitKind::Until;
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    // The scheduler runs the child at once and resumes this routine when it has finished.
    waitKind = WaitKind::Child;
    // Without release, the parameter's destructor would destroy the frame this routine is about to
    // wait on.
    this->child = child.release();
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::destroyChain(Handle h) {
    if (!h) return;
    destroyChain(std::exchange(h.promise().child, {}));
    h.destroy();
}

bool RoutineHandle::running() const {
    // ownerAlive_ is tested before owner_ is used, because the raw pointer may dangle once the
    // owner is gone.
    return id_ != 0 && !ownerAlive_.expired() && owner_->isRoutineRunning(id_);
}

void RoutineHandle::stop() const {
    if (id_ != 0 && !ownerAlive_.expired()) owner_->StopRoutine(*this);
}

}  // namespace engine
