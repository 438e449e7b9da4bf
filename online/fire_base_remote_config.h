#pragma once

#include "engine/behaviour.h"

// The remote-configuration reader that delivers the server base addresses. It survives scene
// loads. This build has no remote-configuration platform: the start finds it unavailable and marks
// the reader ready at once, and the transport keeps its configured addresses.
class FireBaseRemoteConfig : public engine::Behaviour {
  public:
    static inline FireBaseRemoteConfig* ins = nullptr;

    // Remote configuration is done, successfully or not; the splash polls it.
    bool isReady = false;

    void Awake() override;
    void OnDestroy() override;

    // Begins the set-up and fetch; the splash calls it once.
    void RunFirebase();
};
