#pragma once

namespace engine {
class World;
}
class CarDrag;

// What the tour does on the board in the player's place when a board step is skipped, and the
// board set-up of the box step. Slot numbers are the lot's, from 1.
class TourBoardActions {
  public:
    static constexpr int kTourSlot = 1;  // the merges end here, the race and recall steps use it
    static constexpr int kBoxSlot = 4;   // the merges start here, the box step drops its box here

    // The car of a slot: the last parked car whose home slot it is (copies and cars a merge or
    // a flight owns are not); null when there is none.
    static CarDrag* ParkedCarOf(engine::World& world, int slot);
    // Destroys the slot's car and frees the slot, when the slot is occupied.
    static void ClearSlot(int slot);
    // Slots 1 and 4 cleared, then a car of `level` parked on slot 1.
    static void PutCar(int slot, int level);
    // Sends the slot's car racing as a drop on the race start would; false without a car.
    static bool SendToRace(engine::World& world, int slot);
    // Calls the slot's racing car back as a tap on its parked copy would; false without a car.
    static bool Recall(engine::World& world, int slot);
    // Opens the box of the slot's car as a tap would; false without a car or box.
    static bool OpenBoxOf(engine::World& world, int slot);
    // Catches the flying helicopter, only while the board takes input: draws its bonus and
    // takes the helicopter away; true when it was the tour's first-time helicopter.
    static bool CatchHelicopter(engine::World& world);
    static bool HelicopterInScene(engine::World& world);
};
