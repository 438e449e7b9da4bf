#pragma once

#include "boosters/daily_reward_day_row.h"

namespace engine {
class ParticleEmitter;
}

// A small day row: one reward's picture and text.
class DailyRewardSixthDayItemModel : public DailyRewardDayRow {
  public:
    engine::Text* descriptionText = nullptr;
    engine::Image* imagePrize = nullptr;
    engine::ParticleEmitter* StarPart = nullptr;

    std::string className() const override { return "DailyRewardSixthDayItemModel"; }
};
