#pragma once

#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The HUD's booster icons and their popup: a speed icon and an earnings icon in the top bar
// beside the income, each a button that opens the popup of BoosterPopupController; the popup
// (its panel, its animator and the five line templates) above the board and the HUD but under
// the windows; and the earnings-rate text of EarningIncreasementHudManager. Run after the HUD
// is built; a scene without the HUD's top bar gets nothing.
class BoosterPopupSceneBuilder {
  public:
    static constexpr const char* kSpeedIcon = "speedBoosterIcon";
    static constexpr const char* kEarningsIcon = "earningIncreaseIcon";
    static constexpr const char* kPopup = "BoosterPopup";
    static constexpr const char* kPanel = "oneLinePopup";
    static constexpr const char* kRateText = "EarningIncreasementRate";
    // Lighter than the top bar it hangs over.
    static constexpr engine::Color kPanelColor{0.20f, 0.25f, 0.38f, 0.97f};
    // The line templates, one a kind of boost.
    static constexpr const char* kWatchVideoItem = "BoosterPopup/watchVideoItem";
    static constexpr const char* kSpineItem = "BoosterPopup/spineItem";
    static constexpr const char* kHelicopterItem = "BoosterPopup/helicopterItem";
    static constexpr const char* kTycoonBoosterItem = "BoosterPopup/tycoonBoosterItem";
    static constexpr const char* kRaceLineItem = "BoosterPopup/raceLineItem";

    // `canvas` is the HUD canvas.
    static void Build(engine::World& world, engine::GameObject* canvas);
};
