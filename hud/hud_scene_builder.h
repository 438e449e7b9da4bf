#pragma once

#include "engine/math.h"
#include "hud/reward_pages_builder.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Builds the HUD of the main scene for the portrait window (540 x 960 canvas units): the top bar
// with the balances, level bar, income and name; the short-message panel; the next-car widget on
// its board anchor; the buy-car button at the bottom; the two window layers, with the loading
// page, the lock background and the reward popup's page under the full-screen layer (so that
// neither the switchboard nor the touch gate takes the board back while one of them covers it);
// the tour layer; and the HUD's managers. Run inside the scene build, after the board, so that
// the board's progress manager and touch gate get their widget and layers. The reward pages are
// built by RewardPagesBuilder under the full-screen layer.
class HudSceneBuilder {
  public:
    static constexpr const char* kCanvas = "HudCanvas";
    static constexpr const char* kManagers = "HudManagers";
    static constexpr const char* kTopStatistic = "TopStatistic";
    static constexpr const char* kBuyButton = "BuyCarButton";
    static constexpr const char* kCarProgress = "CarProgress";
    static constexpr const char* kCarProgressAnchor = "CarProgressAnchor";
    static constexpr const char* kSafeArea = "SafeArea";
    static constexpr const char* kCompleteWindows = "CompleteWindows";
    static constexpr const char* kHalfWindows = "HalfWindows";
    static constexpr const char* kTutorialCanvas = "TutorialCanvas";
    // The HUD's canvas and, above every HUD element whichever builder adds it, the nested
    // canvases of the HUD's booster popup, of the window layers (and the fly-ins over them), of
    // the tour layer, and of the message panel.
    static constexpr int kCanvasOrder = 10;
    static constexpr int kPopupOrder = kCanvasOrder + 1;
    static constexpr int kWindowsOrder = kCanvasOrder + 2;
    static constexpr int kTourOrder = kCanvasOrder + 3;
    static constexpr int kMessageOrder = kCanvasOrder + 4;
    // Makes `layer` (which has a RectTransform) a nested canvas drawn and hit at `order`.
    static void Lift(engine::GameObject& layer, int order);
    static constexpr const char* kLoadingPage = "LoadingPage";
    static constexpr const char* kLockBackground = "LockBackground";
    static constexpr const char* kRewardPopupPage = RewardPagesBuilder::kRewardPopupPage;
    static constexpr const char* kUpgradeState = "Upgrade";
    static constexpr const char* kUpgradeEndEvent = "SetAnimationTrigger";

    static constexpr engine::Color kTopBarColor{0.11f, 0.13f, 0.19f, 1};
    static constexpr engine::Color kBuyButtonColor{0.20f, 0.70f, 0.32f, 1};
    static constexpr engine::Color kCoinColor{1.00f, 0.82f, 0.25f, 1};
    static constexpr engine::Color kDiamondColor{0.40f, 0.85f, 1.00f, 1};
    static constexpr engine::Color kGoldColor{0.95f, 0.62f, 0.16f, 1};
    // The world point that the next-car widget stands on: inside the race track's loop, a little
    // above its bottom straight, so that it covers neither a racing car nor the largest lot.
    static constexpr engine::Vec3 kCarProgressPoint{0, 2.5f, 0};
    static constexpr float kUpgradeSeconds = 0.5f;

    // Returns the canvas object. The currencies' links are filled at the end (LinkCurrencies).
    static engine::GameObject* Build(engine::World& world);
    // Points the HUD's links of the coin, gold, diamond and level managers in the world's tree
    // at the top bar, the coin counter, the buy button, the board gate and the switchboard. The
    // links go through the HUD's instances when they are called, so a manager made before the
    // HUD wakes is linked all the same; a manager made after this call is not.
    static void LinkCurrencies(engine::World& world);
};
