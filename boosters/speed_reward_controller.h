#pragma once

#include <string>

#include "boosters/enum_booster_reward_state.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One speed chest of the booster window: its prize text, its glow while full and its tap.
class SpeedRewardController : public engine::Behaviour {
  public:
    engine::Text* coinReward = nullptr;
    // Holder of the chest's glow effect; shown only while the chest is full.
    engine::GameObject* particleParent = nullptr;
    int index = 0;  // the chest's number, 0 to 2
    ENUM_boosterRewardState state = ENUM_boosterRewardState::available;

    std::string className() const override { return "SpeedRewardController"; }

    // The chest's tap: a full chest is claimed through the chest manager and hidden; any other
    // state ignores the tap.
    void GetRewardButton();
    // Makes the chest full: its state becomes complate and, when the holder has no effect yet,
    // one copy of the speed-chest glow is placed under it.
    void SetComplateItem();
    void AvailableItem();
    // The prize in the big-number format.
    void SetRewardText(double value);
    // Removes the glow (the chest is being hidden).
    void DeactiveItem();
    // Shows or hides the chest; a hidden chest loses its glow.
    void Show(bool shown);
};
