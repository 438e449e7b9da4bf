#pragma once

#include <string>

#include "engine/behaviour.h"

// The two sounds of a car dropped on the race start; the drop plays the fast one while the speed
// booster runs.
class DropToRaceFxController : public engine::Behaviour {
  public:
    static inline DropToRaceFxController* ins = nullptr;

    std::string dropRaceFx = "Sounds/dropRace";
    std::string dropRaceFastFx = "Sounds/dropRaceFast";

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "DropToRaceFxController"; }
};
