#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

// The three short flights of a parked car: the recalled car flying back from the race track to
// its slot, the swapped car flying to its new slot, and the auto-merge flight onto an equal car.
class ReturningCarController : public engine::Behaviour {
  public:
    static constexpr float kFlightRate = 6;  // progress per second of swap and auto-merge
    static constexpr double kRecallStepSeconds = 0.01;
    static constexpr float kRecallStepUnits = 0.5f;  // at most, per step
    static constexpr float kRecallStartShrink = 1.2f;
    static constexpr float kRecallGrowth = 1.04f;  // per step
    static constexpr float kAutoMergeDepth = -1;

    engine::Vec3 slotPosition;  // the target of the recall flight

    std::string className() const override { return "ReturningCarController"; }

    // The recall flight of this object (a copy made at the racing car's position): its collider
    // goes off, it starts at 1/1.2 of its scale, moves at most 0.5 units every 0.01 s towards
    // slotPos growing x1.04 a step, and is destroyed once there.
    void ReternCarToSlot(engine::Vec3 slotPos);

    // The swap flight, started on the flying car: smoothstep from `from` to `to` at 6 a second.
    // When it lands, the first parked car bound to slot number slotIndex (the placeholder left
    // there) becomes a normal car again, and the flying car is destroyed.
    static engine::Routine Move_Routine(engine::Handle<engine::GameObject> car, engine::Vec3 from,
                                        engine::Vec3 to, int slotIndex);
    // The auto-merge flight, run by the auto-merge manager: the same motion; on landing the car
    // runs its point query and CarDrag::InitAutoMerge. A car destroyed meanwhile ends it.
    static engine::Routine MoveToOtherSlot(engine::Handle<engine::GameObject> car,
                                           engine::Vec3 from, engine::Vec3 to);

    // clamp01(smoothstep(0, 1, t)), the easing of the flights and the snap-back.
    static float Ease(float t);

  private:
    engine::Routine ReturningCar();
};
