#pragma once

#include "core/struct_car.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

// The HUD button that gives the player a car for a rewarded ad (or for diamonds).
class VideoCarButtonController : public engine::Behaviour {
  public:
    static inline VideoCarButtonController* ins = nullptr;

    // The car level the button offers, counted from 1, and its row.
    int carIndex = 0;
    STRUCT_car LastCar;
    // The diamond price shown in the main game.
    int diamondCost = 0;

    void Awake() override;
    void OnDestroy() override;

    // Timed routine: 0.1 s later, and again every 0.1 s until the car table is loaded, fills the
    // button with the car offered for an ad.
    engine::Routine InitButton();
};
