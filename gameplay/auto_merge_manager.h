#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The 60-second auto-merge: while a run lasts, a pass walks every ordered pair of slots and flies
// one car of each equal pair onto the other (once a second), and starts again a second after its
// last pair. The slider shows the time left.
//
// One run at a time: a press during a run starts the timer anew from `timer` and keeps the one
// pass. When the run ends every routine of the manager stops, and a car still in flight goes back
// to the slot the book gives it. The pass leaves alone racing and boxed slots, pairs of the last
// car of the table, and cars being dragged, merging, flying or that are copies.
class AutoMergeManager : public engine::Behaviour {
  public:
    static constexpr double kPause = 1;  // seconds after each flight, pass and timer step
    static constexpr float kFillDivisor = 60;

    int timer = 60;                   // seconds of one run
    engine::Image* slider = nullptr;  // fill = seconds left / 60

    std::string className() const override { return "AutoMergeManager"; }

    // The auto-merge button.
    void ActiveAutoMerge();
    // Counts `time` seconds down, a second at a time; at 0 the run ends (EndRun).
    engine::Routine AutoMergeTimer(int time);
    engine::Routine PossibleToMerge();
    void SetSliderUi();

    bool Running() const { return timer_.running(); }
    // Seconds left in the run (0 when none runs).
    int SecondsLeft() const { return secondsLeft_; }
    // The car of the flight under way, or null.
    engine::GameObject* FlyingCar() const;

    // Stops the pass, the timer and a flight under way; the flying car goes back to its slot.
    void EndRun();

  private:
    engine::Routine Flight(engine::Handle<engine::GameObject> car, int fromSlot, int toSlot);
    engine::GameObject* MovableCarOn(int slot) const;

    engine::RoutineHandle timer_;
    engine::RoutineHandle pass_;
    engine::RoutineHandle flight_;
    engine::Handle<engine::GameObject> flyingCar_;
    int flyingFromSlot_ = -1;
    int secondsLeft_ = 0;
};
