#pragma once

class UiBuilder;

namespace engine {
class GameObject;
}  // namespace engine

// The time-warp tab's content: one row a warp with its coins and its diamond buy button.
class BoostSceneBuilder {
  public:
    static constexpr const char* kFourHourButton = "FourHourWarpButton";
    static constexpr const char* kOneDayButton = "OneDayWarpButton";
    static constexpr const char* kTwoDayButton = "TwoDayWarpButton";

    // Fills the boosts window (`window` is what the switchboard shows, `card` its panel) and
    // gives it its BoostManager, which refreshes the prices whenever the window shows.
    static void BuildWindow(UiBuilder& ui, engine::GameObject* window, engine::GameObject* card);
};
