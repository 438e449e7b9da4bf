#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "gameplay/board_scene_builder.h"
#include "gameplay/drag_scene_builder.h"
#include "tests/support/prefs_scene.h"
#include "tests/support/touch_driver.h"

namespace engine {
class GameObject;
}
class CarDrag;
class ParkingLotManager;
class ParkedCarController;

// A headless main scene for the drag and the merge: the store, the tables, the coins, the board,
// the race with its start marker and seats, the HUD and the merge part, on the level-1 lot (slots
// 1 to 4, one race seat). Build() places the saved cars and runs until they stand; the tour is at
// step 0 (no tour progress) and the board gate open.
class DragSceneTest : public PrefsSceneTest {
  protected:
    static constexpr double kFrame = 1.0 / TestWorld::kFrameRate;

    void SetUp() override;
    void TearDown() override;

    // `levels` and `marks` as the lot saves them, e.g. {"1":1,"2":1} and {"1":true}.
    void Build(const std::string& levels, const std::string& marks = "{}");

    ParkingLotManager& lot() const;
    // The car the book stands on the slot: the one bound to it that is not a copy.
    engine::GameObject* CarOn(int slot) const;
    CarDrag* DragOn(int slot) const;
    // Every live parked car bound to the slot, copies included.
    std::vector<engine::GameObject*> CarsOn(int slot) const;
    std::vector<engine::GameObject*> ParkedCars() const;
    // Where a car stands on the slot (x and y), and the slot's own position.
    engine::Vec2 Placement(int slot) const;
    engine::Vec3 SlotPosition(int slot) const;
    engine::Vec2 StartMarker() const;
    engine::Vec2 TrashMarker() const;

    // Presses the car on `slot`, drags it to the point in 10 frames and releases it there.
    void DragSlotTo(int slot, engine::Vec2 point);
    // The tour's current step and its guide type.
    void SetTour(int step, int guideType = 0);
    std::string Message() const;  // the message panel's text while it shows, else ""

    BoardSceneBuilder::Board board;
    DragSceneBuilder::Merge merge;
    TouchDriver touch{tw.world, kFrame};
};
