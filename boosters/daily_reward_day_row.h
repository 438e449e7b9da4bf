#pragma once

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// What the small day rows and the seventh-day row of the calendar share: their title, the claim
// button with its text, the taken mark and its dark cover. A build of the row replaces the claim
// listener and the countdown of the build before it, so one tap claims once.
class DailyRewardDayRow : public engine::Behaviour {
  public:
    engine::Text* daysText = nullptr;
    engine::Text* claimText = nullptr;
    engine::Image* status = nullptr;
    engine::GameObject* dailyClaimedDarkImage = nullptr;
    engine::Button* claimButton = nullptr;

    int claimListener = 0;  // 0: none added
    engine::RoutineHandle countdown;
};
