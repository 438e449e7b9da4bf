#pragma once

namespace engine {
class World;
}

// Builds the lucky wheel, the reward box and the helicopter bonus into a main scene whose HUD
// and board are built: their managers, the wheel's window content, the reward-box page, and the
// templates of the helicopter and its window. Parts the scene lacks (no HUD, no board, no flight
// data) are left out, with the reason in the log.
class BonusSceneBuilder {
  public:
    static constexpr const char* kHelicopter = "Board/Helicopter";
    static constexpr const char* kUfoWindow = "Windows/Ufo";
    static constexpr const char* kRewardBoxPage = "RewardBoxPage";
    static constexpr const char* kAdSpinButton = "SpinByAdButton";
    static constexpr const char* kDiamondSpinButton = "SpinByDiamondButton";
    static constexpr const char* kClaimButton = "ClaimButton";
    static constexpr const char* kVideoButton = "VideoButton";
    static constexpr const char* kDiamondButton = "DiamondButton";
    static constexpr const char* kFreeButton = "FreeButton";
    static constexpr const char* kCloseButton = "CloseButton";
    static constexpr const char* kRotor = "Rotor";

    static void Build(engine::World& world);
};
