#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The centre coin: a screen element that follows a board object and plays its animation when a
// centre coin fly-in lands.
class CenterCoinReward : public engine::Behaviour {
  public:
    static inline CenterCoinReward* ins = nullptr;
    static constexpr const char* kCoinState = "CenterCoinAnimation";

    engine::Animator* coinAnimator = nullptr;
    engine::GameObject* PositionInParking = nullptr;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    // Stands on the main camera's screen point of PositionInParking.
    void Update() override;
    std::string className() const override { return "CenterCoinReward"; }

    void PlayCoinAnimation();
};
