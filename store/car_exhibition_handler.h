#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "store/car_exhibition_result.h"

// The car show room: the list of cars for sale (the built-in list until the server's arrives) and
// the grant of a bought car.
class CarExhibitionHandler : public engine::Behaviour {
  public:
    static inline CarExhibitionHandler* ins = nullptr;

    // The list in use, in the order it came.
    std::vector<CarExhibitionResult> carExhibitionList;
    // The server's list has been taken; it is never asked for again.
    bool resultLoaded = false;

    void Awake() override;
    void OnDestroy() override;

    // Asks the server once for the show-room list. Without a server in this build the built-in
    // list stays in use.
    void LoadData();
    // Grants a bought car: it comes in a shop box, and a car above the highest unlocked one is
    // unlocked.
    void GiveReward(int rewardedCarIndex);
};
