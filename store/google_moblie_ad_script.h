#pragma once

#include <functional>

#include "engine/behaviour.h"

// The game's one door to advertisements. It survives scene loads. This build has no ad network:
// no rewarded ad is ever loaded, so every request reports that no video is ready.
class GoogleMoblieAdScript : public engine::Behaviour {
  public:
    static inline GoogleMoblieAdScript* ins = nullptr;

    // A rewarded ad is in progress.
    bool adIsShowing = false;

    void Awake() override;
    void OnDestroy() override;

    // Shows a rewarded ad; callBack(true) only once the reward was earned and the ad has closed,
    // callBack(false) for every other outcome: at once while another ad is in progress, after
    // "Please Check your Internet connection!" without a network, after "No Video, Please Try
    // Later" when none is ready.
    virtual void ShowRewardBasedAd(std::function<void(bool)> callBack);
    // Shows the second ad network's rewarded placement at once, with no callback (a diagnostic
    // button of the HUD).
    virtual void ShowSecondNetworkRewardedAd();
};
