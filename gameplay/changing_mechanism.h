#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "gameplay/car_pair.h"

namespace engine {
class GameObject;
}
class CarDrag;

// Swaps two parked cars of different levels between their slots. The book changes at once (each
// slot holds the other's level, with its plate); the look finishes with a short flight of the
// target car's level from the second slot to the first, where a half-transparent placeholder
// waits and becomes the real car when the flight lands.
//
// One pair is pending for the whole class at a time; every SetCars overwrites it.
class ChangingMechanism : public engine::Behaviour {
  public:
    static inline ChangingMechanism* ins = nullptr;

    static constexpr const char* kNotSetError = "CUSTOM ERROR! cars are not set to merge!";

    // The pending pair: the dragged car first, the target second.
    static inline CarPair pair;

    engine::Vec3 secondPosition;  // where the flying car of the last swap lands

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ChangingMechanism"; }

    static void SetCars(engine::GameObject* firstCar, engine::GameObject* secondCar);
    static void ClearCars();

    // Swaps the pending pair: true when done, false when a car is not draggable. A missing car
    // raises kNotSetError, after the dragged car (when it exists) is put back on its slot.
    bool ChangeCarPosition();
    // Frees the first slot, then the second.
    void RemoveUsedSlotsFromParking();
    // The second slot by the first level, then the first slot by the second level, with plates.
    void AddUsedSlotsFromParking();
};
