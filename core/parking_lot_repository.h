#pragma once

#include <string>
#include <vector>

#include "core/enum_race_type.h"
#include "core/struct_parking_lot.h"
#include "engine/behaviour.h"

class BoardLayout;

// The parking-lot layouts of the scene, ordered by growing size class, and the choice of the
// layout for a player level.
class ParkingLotRepository : public engine::Behaviour {
  public:
    static inline ParkingLotRepository* ins = nullptr;

    std::vector<STRUCT_parkingLot> parkingLot;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ParkingLotRepository"; }

    // Takes the layouts (size class and template path) of the board data, in its order.
    void SetLayouts(const BoardLayout& layout);

    // The layout for a player level, for the running scene kind and the player's membership.
    STRUCT_parkingLot GetParkingLotByLevel(int level) const;

    // The choice itself. Wanted size class w: a non-member gets min(L, 8) in the main game and
    // min(L, 7) in the event game; a member gets L + 2 in the main game from level 6 (L below),
    // L + 1 in the event game, at most 10. A w above the last layout's class gives a member the
    // last layout and a non-member the third from the end (the first when there are fewer than
    // three); otherwise the first layout of class w, or the first layout when none has it.
    // A level below 1 is read as 1. No layouts at all raises a "CUSTOM ERROR! " exception.
    STRUCT_parkingLot GetParkingLotByLevel(int level, bool isMember, ENUM_raceType raceType) const;
};
