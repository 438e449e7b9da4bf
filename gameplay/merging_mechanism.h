#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "gameplay/car_pair.h"

namespace engine {
class GameObject;
}
class CarDrag;

// Turns two parked cars of one level into one car of the next level. The drop (or an auto-merge
// flight) hands the pair over with SetCars and then asks Drovalen. An accepted merge shakes both
// cars, and 0.45 s later frees both slots and puts the next level into the second slot; a pair of
// the highest unlocked level unlocks the next car model; 0.5 s after the new car the experience
// of the merged level is granted.
//
// One pair is pending for the whole class at a time; every SetCars overwrites it. Each accepted
// merge keeps its own copy of the pair, so overwriting never disturbs a merge under way.
class MergingMechanism : public engine::Behaviour {
  public:
    static inline MergingMechanism* ins = nullptr;

    static constexpr const char* kNotSetError = "CUSTOM ERROR! cars are not set to merge!";
    static constexpr const char* kLastCarMessage =
        "Congratulations. You have unlocked the last available car.";
    static constexpr const char* kRightShake = "rightMergeShake";  // the target car
    static constexpr const char* kLeftShake = "leftMergeShake";    // the dragged car
    static constexpr const char* kUnlockEvent = "Unlock_car";
    static constexpr const char* kUnlockParameter = "Level";
    static constexpr double kNewCarDelay = 0.45;  // seconds from acceptance to the new car
    static constexpr double kXpDelay = 0.5;       // seconds from the new car to the experience
    static constexpr float kMessageSeconds = 2;

    // The pending pair: the dragged car first, the target second.
    static inline CarPair pair;

    // From acceptance until the step 0.45 s later has run.
    bool isMergingInProgress = false;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "MergingMechanism"; }

    // Stores the pair with each car's CarDrag, level and origin slot number (-1 without one).
    static void SetCars(engine::GameObject* firstCar, engine::GameObject* secondCar);
    // Forgets the pending pair.
    static void ClearCars();

    // Tries to merge the pending pair: true when the merge started, false when it is refused
    // (a car not draggable, different levels, the last car of the table with its message). A car
    // of the pair missing raises kNotSetError.
    bool Drovalen();

    // The step 0.45 s after acceptance. It is abandoned, with the book left as it is, when either
    // car was destroyed in between (a rebuild of the lot re-creates both cars from the book); a
    // car that outlived its partner goes back onto its own slot.
    engine::Routine DeleteCarsAfterMerge(engine::Handle<engine::GameObject> firstCar,
                                         engine::Handle<engine::GameObject> secondCar,
                                         int firstSlotIndex, int secondSlotIndex,
                                         int firstCarIndex);
    // Unlocks car level firstCarIndex + 1: the highest unlocked car, "Unlock_car" with "Level",
    // the unlocked-car page, the shop states and the buy buttons.
    void UnlockNewCar(int firstCarIndex);
    // Frees both slots, first then second.
    void RemoveUsedSlotsFromParking(int firstSlot, int secondSlot);
    // The step 0.5 s after the new car: the experience of the row XpRowLevel(carIndex).
    engine::Routine AddXp(int carIndex);

    // The car row whose experience a merge of that level earns: min(carIndex, lastFreeCar).
    static int XpRowLevel(int carIndex);
};
