#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Builds the reward pages of a game scene under the full-screen window layer: the unlocked-car
// page, the level-up page, the rate-us window and the reward popup's page, each a panel of texts,
// car figures and labelled prizes worked with the pointer; and their controllers, which sit on one
// object that stays active (so that a payment started as a page hides runs to its end). Run
// inside the HUD's build, while the world holds wakes.
class RewardPagesBuilder {
  public:
    static constexpr const char* kControllers = "RewardPages";
    static constexpr const char* kUnlockedCarPage = "UnlockedCarPage";
    static constexpr const char* kLevelUpPage = "LevelUpPage";
    static constexpr const char* kRateUsWindow = "RateUsWindow";
    static constexpr const char* kRewardPopupPage = "RewardPopupPage";
    static constexpr const char* kCloseButton = "CloseButton";
    static constexpr const char* kConfirmButton = "ConfirmButton";
    static constexpr const char* kAdsButton = "AdsButton";
    static constexpr int kTrackMarkers = 10;
    static constexpr const char* kEntranceState = "Entrance";
    static constexpr const char* kJingleEvent = "PlaySoundFx";
    static constexpr float kEntranceSeconds = 0.5f;
    static constexpr float kJingleAt = 0.1f;

    // `managers` is the HUD's managers object (with GameHudManager and the switchboard, whose
    // full-screen layer must be set).
    static void Build(engine::World& world, engine::GameObject* managers);
};
