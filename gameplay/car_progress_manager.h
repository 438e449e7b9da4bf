#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

// How close the cars on the lot are to the next car model, shown by the progress widget above
// the lot (CarProgressGuiController on ProgressBar). A full progress (the lot holds what merges
// into the next model) may trigger the show-room offer; the limited-time offer reads the value.
class CarProgressManager : public engine::Behaviour {
  public:
    static inline CarProgressManager* ins = nullptr;

    // The plain device key that remembers the car level for which the show-room offer was last
    // triggered (decimal text; absent reads as "-1").
    static constexpr const char* kCarSaleShowedLevelKey = "CarSaleShowedLevel";
    static constexpr int kFirstShowRoomLevel = 9;     // level index from which the offer comes
    static constexpr float kShowRoomProgress = 0.6f;  // progress above which it comes

    engine::GameObject* ProgressBar = nullptr;
    bool isProgressComplate = false;
    bool inProcess = false;   // a computation runs; further requests are dropped
    bool isDeactive = false;  // an editor switch: no computation while set
    float progressPercent = 0;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "CarProgressManager"; }

    // Computes the progress and updates the widget; `upgrade` animates the switch to a newly
    // unlocked car. Started with false by every occupy and free of a slot. Once the last car
    // model is unlocked the widget hides and every later request is dropped.
    void SetProgressBar(bool upgrade);
    engine::Routine SetProgressBarRoutine(bool upgrade);

    // The progress of the levels `levels` (the lot's cars up to lastFreeCar) towards the car
    // after lastFreeCar: sorted in descending order, pair passes merge equal neighbours into one
    // level higher until a pass makes no pair, then the sum of 1 / 2^(lastFreeCar - level + 1)
    // in single precision. Not capped at 1.
    static float ProgressOf(std::vector<int> levels, int lastFreeCar);

  private:
    void ClosingSteps(int lastFreeCar);
};
