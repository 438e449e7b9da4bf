#pragma once

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

// The start of the game, twice. In the splash scene (isExternal) it fills the loading bar while
// it probes the network, fetches the remote configuration, logs in, applies the server settings
// and loads "mainScene" in the background. In the main scene it is the loading overlay: it fills
// the bar again, waits for the account request, the daily-reward decision and the tour, hides
// itself and then, in order, waits for the version gate, the offline-earnings window and the
// event results before it pays notification rewards and declares loading finished.
//
// Waits are game time unless named real time; the real-time polls keep running while the game
// is paused by a zero time scale.
class SplashManager : public engine::Behaviour {
  public:
    static inline SplashManager* ins = nullptr;

    static constexpr const char* kNextScene = "mainScene";
    static constexpr double kLoginWaitSeconds = 5.5;    // real time, for the token
    static constexpr double kTokenPollSeconds = 0.5;    // real time
    static constexpr double kConfigWaitSeconds = 5.5;   // real time, for the settings
    static constexpr double kConfigPollSeconds = 0.1;   // real time
    static constexpr float kOverlayStep = 0.005f;       // a frame: 100 frames from 0.5 to 1

    bool isExternal = false;
    // False from the overlay's start until its last step; other parts wait for it.
    bool splashLoadingFinished = false;
    // The start-up account request is done; only ever set to true.
    bool complateRequest = false;
    engine::Slider* loadSlider = nullptr;
    engine::GameObject* splashScreenPage = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The splash page is still up (the overlay has not hidden it yet).
    static bool PageShown();
    float BarValue() const;

    // The overlay's sound step: the stored switches, then the music (the boost's track while the
    // speed booster has time left).
    static void StartSound();

    engine::Routine LoadAsyncScene();
    engine::Routine AuthenticateAndLoadConfig();
    engine::Routine LoadingGame();
    // Pays count diamonds through the reward popup once no window is open.
    engine::Routine GetNotificationReward(int count);

  private:
    void SetBar(float value);
    void ShowBar();
    engine::Routine WaitForGates();
    engine::Routine WaitForEventResults();
    void HidePage();
    void AskNotificationRewards();

    float bar_ = 0;
};
