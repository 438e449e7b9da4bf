#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

// The game's one door to advertisements. It survives scene loads. This build carries no ad
// network: a rewarded ad "plays" as a full-screen "Advertisement" panel for kAdSeconds of real
// time (it runs on while the game is paused at timeScale 0) and earns its reward when it ends.
// The setting "ads.outcome" decides what an ad does: "reward" (the default), "fail" (the ad
// fails to show) or "no_video" (no ad is ever loaded). The device's reachability service decides
// whether it is online; without one it is offline.
class GoogleMoblieAdScript : public engine::Behaviour {
  public:
    static inline GoogleMoblieAdScript* ins = nullptr;

    static constexpr double kAdSeconds = 3;            // real seconds an ad plays
    static constexpr double kRewardDelaySeconds = 0.5; // real seconds from its close to the answer
    static constexpr const char* kPanelName = "Advertisement";
    static constexpr const char* kOutcomeSetting = "ads.outcome";
    static constexpr const char* kOfflineMessage = "Please Check your Internet connection!";
    static constexpr const char* kNoVideoMessage = "No Video, Please Try Later";

    enum class Outcome { reward, fail, noVideo };

    // A rewarded ad is in progress.
    bool adIsShowing = false;
    // The ad in progress has earned its reward.
    bool rewarded = false;

    void Awake() override;
    void OnDestroy() override;

    // Shows a rewarded ad; callBack(true) only once the reward was earned and the ad has closed,
    // callBack(false) for every other outcome: at once while another ad is in progress, after
    // kOfflineMessage without a network, after kNoVideoMessage when none is ready, at once when
    // the ad fails to show. Exactly one answer for every request.
    virtual void ShowRewardBasedAd(std::function<void(bool)> callBack);
    // True when the device is online and a rewarded ad is loaded (never under "no_video").
    virtual bool CheckVideoAvailability() const;
    // Shows the second ad network's rewarded placement at once, with no callback (a diagnostic
    // button of the HUD).
    virtual void ShowSecondNetworkRewardedAd();

    // The full-screen panel of the ad that plays; null before the first ad.
    engine::GameObject* AdPanel() const { return panel_.get(); }

  private:
    Outcome ConfiguredOutcome() const;
    bool Reachable() const;
    // Logs the show, forgets an earlier reward.
    void VideoCheck();
    engine::Routine PlayAd();
    engine::Routine GiveReward();
    void ShowPanel(bool shown);
    engine::GameObject* BuildPanel();
    void Answer(bool success);

    std::function<void(bool)> callBackRewarded_;
    engine::Handle<engine::GameObject> panel_;
    mutable bool outcomeWarned_ = false;  // an unknown outcome setting is logged once
};
