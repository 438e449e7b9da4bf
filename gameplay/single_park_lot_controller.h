#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class SpriteRenderer;
}

// One slot of a parking-lot template: its number and its plate. The plate number is a world text
// (the label of a sprite renderer) showing the level of the car in the slot, or "-" when empty.
class SingleParkLotController : public engine::Behaviour {
  public:
    static constexpr const char* kEmptyPlate = "-";

    int index = 0;  // slot number, set in the template
    engine::SpriteRenderer* plateNumber = nullptr;
    // The plate that the drag tints and scales; taken when the slot wakes (see Awake).
    engine::SpriteRenderer* bigPlate = nullptr;
    // The plate's own colour, read when the slot wakes; a drag's tint is undone to it.
    engine::Color plateColor{1, 1, 1, 1};

    // bigPlate: the slot object's own sprite renderer when it has fewer than 2 children, else the
    // sprite renderer of its child number 1.
    void Awake() override;
    std::string className() const override { return "SingleParkLotController"; }

    // The plate as a drop target: its own colour shaded by `shade` (1 shows it as it is).
    void ShadePlate(float shade);

    void SetPlateNumber(int n);
    void SetEmptyPlate();
    // The text the plate shows now ("" without a plate text).
    std::string PlateText() const;
};
