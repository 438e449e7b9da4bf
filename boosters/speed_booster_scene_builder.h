#pragma once

class UiBuilder;

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The double-speed booster's parts of the main scene: the booster managers and the chest table,
// the speed window's content and the HUD speed button's timer.
class SpeedBoosterSceneBuilder {
  public:
    static constexpr const char* kBoostByAdButton = "BoostByAdButton";
    static constexpr const char* kTimerText = "SpeedTimer";
    static constexpr const char* kBar = "SpeedBar";
    static constexpr const char* kChestNames[3] = {"SpeedChest0", "SpeedChest1", "SpeedChest2"};
    static constexpr const char* kGlowHolder = "Glow";
    static constexpr const char* kHudButton = "SpeedXTwoButton";
    static constexpr const char* kNitroIcon = "NitroIcon";
    static constexpr const char* kHudTimer = "Timer";

    // The two boosters, the chest manager and the chest table, in the order they wake: before
    // the game manager, whose start loads them.
    static void AddManagers(engine::World& world);
    // Fills the speed window (`window` is what the switchboard shows, `card` its panel): the
    // countdown, the bar, the three chests and the ad and diamond boost buttons. The window gets
    // its SpeedBoosterGuiManager, which the speed booster is linked to.
    static void BuildWindow(UiBuilder& ui, engine::GameObject* window, engine::GameObject* card);
    // Gives the HUD speed button its nitro icon and timer; a scene without the button is left as
    // it is.
    static void LinkHudButton(engine::World& world);
};
