#pragma once

#include <array>

#include "boosters/daily_reward_day_row.h"

// The seventh day of a week: three rewards' pictures and texts.
class DailyRewardSeventhDayItemModel : public DailyRewardDayRow {
  public:
    std::array<engine::Text*, 3> descriptionText{};
    std::array<engine::Image*, 3> imagePrize{};

    std::string className() const override { return "DailyRewardSeventhDayItemModel"; }
};
