#pragma once

#include <functional>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/routine.h"

// The transport to the game server and its network gate. It survives scene loads. This build has
// no HTTP client yet: every reachability probe fails, so the gate closes after the first probe and
// the server calls answer as they do without a network.
class WebRequest : public engine::Behaviour {
  public:
    static inline WebRequest* ins = nullptr;

    // What a call's handler is given when nothing could be sent.
    static constexpr std::string_view kOfflineText =
        "You are not connected to internet! check your network and try again!";
    // Seconds of real time from the start of the connection after which the start-up window has
    // passed; seconds a reachability probe may take.
    static constexpr double kStartupWindowSeconds = 25;
    static constexpr double kProbeTimeoutSeconds = 6;

    // While false the start-up window can pass; the loading overlay holds it true while it runs.
    bool timerStatus = false;
    // Set by a failed probe, cleared by a successful one.
    bool timeOutFlag = false;
    // Probe once when it wakes: a scene started without the splash, which would have probed.
    bool probeAtWake = false;

    void Awake() override;
    void OnDestroy() override;

    // Timed routine: probes a public web page; action(true) when it answers, action(false) after
    // an error or kProbeTimeoutSeconds without a reply. Virtual so that tests can script it.
    virtual engine::Routine CheckInternetConnectivity(std::function<void(bool)> action);

    // The gate: closed when the start-up window has passed while timerStatus is false, or after a
    // failed probe. Without a transport in the world the gate counts as closed.
    static bool GetTimeOutState();
    // True when the start-up window has passed while timerStatus is false.
    static bool StartConnectionFailed();

  private:
    bool startupWindowPassed() const;

    double connectionStart_ = 0;  // real seconds at which the transport woke
};
