#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class SpriteRenderer;
}

// One pooled lap-amount text: a world text (the label of a sprite renderer).
class RewardAfterRound : public engine::Component {
  public:
    engine::SpriteRenderer* rewardText = nullptr;

    std::string className() const override { return "RewardAfterRound"; }
};
