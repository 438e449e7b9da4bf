/*
 * Exercises the recall of a racing car by a tap on its parked copy. The fixture lays out two cars
 * and drags the one in slot 1 onto the start marker, so a test begins with that car on the race
 * path and its copy locked in the slot. Tests then tap through the touch driver and read the
 * outcome from the race path, its capacity, the lot and the copy's drag component. The tour step
 * and the two board flags are set between that start and the tap, because they decide whether the
 * tap counts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_path_manager.h"
#include "gameplay/returning_car_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/tutorial_manager.h"
#include "tests/gameplay/drag_scene.h"

namespace {

// A racing car's parked copy waits in slot 1; a tap on it recalls the car.
class RecallTapTest : public DragSceneTest {
  protected:
    // The JSON maps slot to level: slot 1 holds a level 2 car, slot 2 a level 1 car. Their levels
    // differ, and only slot 1 is sent racing.
    void SetUp() override {
        DragSceneTest::SetUp();
        Build(R"({"1":2,"2":1})");
        SendSlotOneRacing();
    }

    // Puts the tour back to step 0 before dragging, so a caller that needs a tour step must set it
    // again afterwards. A failed ASSERT here leaves only this helper, not the test that called it.
    void SendSlotOneRacing() {
        SetTour(0);
        DragSlotTo(1, StartMarker());
        ASSERT_NE(RacePathManager::ins->GetRaceCarBySlot(1), nullptr);
        tw.step(1);  // the racing car is on its way round
    }

    bool Racing() const { return RacePathManager::ins->GetRaceCarBySlot(1) != nullptr; }

    // The copies flying back from the track.
    int Flights() const {
        int n = 0;
        // The cars standing on slots 1 and 2 are left out, so what remains with isMerging set is a
        // copy in flight. Every parked car must carry a CarDrag, since the result is dereferenced
        // unchecked.
        for (engine::GameObject* car : ParkedCars())
            if (car != CarOn(1) && car != CarOn(2) && car->getComponent<CarDrag>()->isMerging) ++n;
        return n;
    }
};

TEST_F(RecallTapTest, ATapBringsTheCarBackAndItsReleaseMovesNothing) {
    CarDrag* parked = DragOn(1);
    // Taken before the tap, so the exact comparison below shows that press and release left the
    // parked car where it stood.
    const engine::Vec3 home = CarOn(1)->worldPosition();
    ASSERT_FALSE(parked->isDraggable);
    EXPECT_EQ(RacePathLimitationManager::ins->GetRacePathCapacity(), 0);

    touch.tap(*CarOn(1));

    EXPECT_FALSE(Racing());
    // The racing car had used up the one place on the path (capacity 0); the recall gives it back.
    EXPECT_EQ(RacePathLimitationManager::ins->GetRacePathCapacity(), 1);
    EXPECT_EQ(lot().undraggableCarsByLotIndex.count(1), 0u);
    EXPECT_TRUE(parked->isDraggable);
    EXPECT_TRUE(parked->backToParking);
    EXPECT_FALSE(parked->MouseAsButton) << "the release consumed the tap";
    EXPECT_EQ(CarOn(1)->getComponent<ParkedCarController>()->Picture()->color.a, 1);
    EXPECT_EQ(CarOn(1)->worldPosition(), home);
    EXPECT_EQ(ParkingLotManager::SlotLevelsToJson(lot().usedParkingLot), R"({"1":2,"2":1})");

    // A copy flies from the track to the slot and is gone once there.
    EXPECT_EQ(Flights(), 1);
    EXPECT_TRUE(tw.runUntil(5, [&] { return Flights() == 0; }));
    EXPECT_EQ(CarsOn(1).size(), 1u);

    bool called = false;
    // No time is stepped before the check, so the callback has to run as soon as the routine
    // starts. The flag takes the callback's argument, so it turns true only if BackToParking
    // reports true.
    parked->StartRoutine(parked->BackToParking([&](bool back) { called = back; }));
    EXPECT_TRUE(called);
}

// Slot 2's car is not racing, so the tap must neither start a flight nor end slot 1's race, and
// the car must still be at its place half a second later.
TEST_F(RecallTapTest, ADraggableCarIsNoRecall) {
    touch.tap(*CarOn(2));
    tw.step(0.5);
    EXPECT_TRUE(Racing());
    EXPECT_EQ(Flights(), 0);
    EXPECT_NEAR(CarOn(2)->worldPosition().x, Placement(2).x, 1e-4);
}

struct TapGate {
    const char* name;
    int step;
    bool activeMouse;
    bool lockObject;
    bool recalls;
};

// GoogleTest finds this overload by argument type and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const TapGate& c, std::ostream* os) {
    *os << c.name;
}

class RecallGateTest : public RecallTapTest, public ::testing::WithParamInterface<TapGate> {};

// SetUp has already sent the car off under tour step 0, so the row's gates touch only the tap. For
// RecallStep (11, true, false, true) the race must end and the copy become draggable; for a
// blocked row both stay as they were.
TEST_P(RecallGateTest, TheTourAndTheBoardGateDecide) {
    const TapGate& c = GetParam();
    SetTour(c.step);
    EventHandleManager::ins->activeMouse = c.activeMouse;
    TutorialManager::ins->lockObject = c.lockObject;
    touch.tap(*CarOn(1));
    EXPECT_EQ(Racing(), !c.recalls);
    EXPECT_EQ(DragOn(1)->isDraggable, c.recalls);
}

// Steps 9, 10 and 12 block the recall, while 0, 11 and 13 allow it. The last two rows stay at step
// 0 and change one flag each, so either flag alone is enough to block. The names become part of
// the test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Gates, RecallGateTest,
                         ::testing::Values(TapGate{"NoTour", 0, true, false, true},
                                           TapGate{"BoxStep", 9, true, false, false},
                                           TapGate{"RaceStep", 10, true, false, false},
                                           TapGate{"RecallStep", 11, true, false, true},
                                           TapGate{"SecondMergeStep", 12, true, false, false},
                                           TapGate{"LaterStep", 13, true, false, true},
                                           TapGate{"BoardShut", 0, false, false, false},
                                           TapGate{"TourHoldsTheBoard", 0, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecallTapTest, TheRecallStepConsidersOnlyTheFirstTapOnACar) {
    SetTour(11);
    touch.tap(*CarOn(1));
    ASSERT_FALSE(Racing());
    // In the recall step slot 1's release arms the second merge step's one-shot.
    EXPECT_TRUE(DragOn(1)->tutorialLvl12Check);

    SendSlotOneRacing();
    // Needed again because sending the car off has reset the tour to step 0, where the second tap
    // would recall it.
    SetTour(11);
    touch.tap(*CarOn(1));
    EXPECT_TRUE(Racing()) << "the step's one tap on this car is used up";
}

TEST_F(RecallTapTest, TheRecallStepUsesUpATapOnACarThatDoesNotRace) {
    SetTour(11);
    touch.tap(*CarOn(2));
    EXPECT_TRUE(DragOn(2)->tutorialLvl11Check);
    EXPECT_TRUE(Racing());
}

}  // namespace
