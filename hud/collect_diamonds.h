#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The diamond fly-in: after its appear animation the nine diamonds fly to the diamond counter
// one after the other, turning towards 26 degrees and shrinking to 50 x 50 on the way; each is
// gone when it comes within 5 canvas units. The first landing plays the manager's burst; after
// the ninth the fly-in destroys itself.
class CollectDiamonds : public engine::Behaviour {
  public:
    static constexpr float kArrivalDistance = 5;  // canvas units
    static constexpr float kEndRotation = 26;
    static constexpr engine::Vec2 kEndSize{50, 50};

    std::array<engine::GameObject*, 9> diamonds{};  // screen elements
    engine::GameObject* target = nullptr;           // the diamond counter
    engine::Vec2 targetPos;                         // its screen point when the flight starts
    float speed = 4;  // fraction of the remaining way per second of frame time
    engine::Animator* thisAnimator = nullptr;
    bool isTopParticleRunning = false;

    // Takes the counter from ImportantPointsRepository::diamond when none is set.
    void Start() override;
    std::string className() const override { return "CollectDiamonds"; }

  private:
    engine::Routine Fly();
    // One frame of one diamond's flight; the remaining distance in canvas units.
    float Step(engine::GameObject& diamond, float fraction);
};
