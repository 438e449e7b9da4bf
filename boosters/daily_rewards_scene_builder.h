#pragma once

class UiBuilder;

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The daily-reward calendar's parts of the main scene: its manager on an object of its own, the
// window's scroll view and the week and day templates the manager builds the page from.
class DailyRewardsSceneBuilder {
  public:
    static constexpr const char* kWeekTemplate = "DailyRewards/Week";
    static constexpr const char* kDayTemplate = "DailyRewards/Day";
    static constexpr const char* kClaimButton = "ClaimButton";

    // Fills the calendar window (`card` is its panel) and makes the manager that shows it; in
    // the event game there is no calendar and nothing is made.
    static void BuildWindow(UiBuilder& ui, engine::GameObject* card);
};
