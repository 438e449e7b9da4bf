/*
 * Keeps the network gate that the server calls ask, decided by the time since waking, timerStatus
 * and the result of the last probe.
 */
#include "online/web_request.h"

#include "engine/singleton.h"
#include "engine/world.h"

void WebRequest::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
    // Unscaled time keeps the start-up window running while game time is slowed or stopped.
    connectionStart_ = time().unscaledTime;
    if (probeAtWake) StartRoutine(CheckInternetConnectivity(nullptr));
}

void WebRequest::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine WebRequest::CheckInternetConnectivity(std::function<void(bool)> action) {
    // No HTTP client in this build: the probe fails at once, as a request error does.
    timeOutFlag = true;
    if (action) action(false);
    co_return;
}

bool WebRequest::startupWindowPassed() const {
    return time().unscaledTime - connectionStart_ >= kStartupWindowSeconds;
}

bool WebRequest::GetTimeOutState() {
    if (ins == nullptr) return true;
    // After 30 s without a failed probe the gate is open if timerStatus is true and closed if it
    // is false.
    return (ins->startupWindowPassed() && !ins->timerStatus) || ins->timeOutFlag;
}

bool WebRequest::StartConnectionFailed() {
    if (ins == nullptr) return false;
    return ins->startupWindowPassed() && !ins->timerStatus;
}
