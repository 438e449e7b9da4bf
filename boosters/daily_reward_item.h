#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class DailyRewardSeventhDayItemModel;

// A week block of the calendar: its title, the holder of its six small rows (made from the
// template sixthDayItem) and its seventh-day row.
class DailyRewardItem : public engine::Behaviour {
  public:
    engine::Text* weekTextNumber = nullptr;
    engine::GameObject* dailyRewardSixItemParent = nullptr;
    std::string sixthDayItem;
    DailyRewardSeventhDayItemModel* seventhDayItem = nullptr;

    std::string className() const override { return "DailyRewardItem"; }
};
