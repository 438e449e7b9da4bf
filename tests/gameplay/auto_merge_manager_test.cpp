/*
 * Drives the timed automatic merging on a parking lot scene, from its start by call or HUD button
 * to its end by timeout or EndRun. A test builds the lot from a JSON text of slots and levels,
 * starts a run, steps the scene's time, and then compares the lot's book with the cars that stand
 * on it. A car in flight is away from its slot, so resting positions are checked only when no
 * flight is under way.
 */
#include "gameplay/auto_merge_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "core/car_repository.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "gameplay/car_drag.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "tests/gameplay/drag_scene.h"

namespace {

class AutoMergeTest : public DragSceneTest {
  protected:
    AutoMergeManager& manager() const {
        return *merge.managers->find("AutoMergeManager")->getComponent<AutoMergeManager>();
    }
    // Slots and levels in the text form that Build takes, so an untouched lot can be compared with
    // its starting string.
    std::string Book() const { return ParkingLotManager::SlotLevelsToJson(lot().usedParkingLot); }

    // Draggable equal pairs below the last car that the lot still holds.
    int EqualPairs() const {
        // Cars are counted by level and halved with the remainder dropped: three draggable level-1
        // cars and one level-2 car give 1 + 0 = 1 pair.
        std::map<int, int> count;
        for (const auto& [slot, level] : lot().usedParkingLot)
            if (lot().GetDraggableCarIndex(slot) >= 1 && level < CarRepository::carsLength)
                ++count[level];
        int pairs = 0;
        for (const auto& [level, n] : count) pairs += n / 2;
        return pairs;
    }

    // Every car is at rest on its slot and no one owns it.
    void ExpectAllAtRest() const {
        for (engine::GameObject* car : ParkedCars()) {
            SCOPED_TRACE(car->name);
            const auto* drag = car->getComponent<CarDrag>();
            EXPECT_FALSE(drag->isMerging);
            EXPECT_FALSE(drag->isDragging);
            const int slot = drag->OriginSlotIndex();
            // ASSERT leaves only this helper, not the calling test; the remaining cars then go
            // unchecked.
            ASSERT_GE(lot().GetCarIndexBySlotIndex(slot), 1) << "a car on a free slot";
            EXPECT_NEAR(car->worldPosition().x, Placement(slot).x, 1e-4);
            EXPECT_NEAR(car->worldPosition().y, Placement(slot).y, 1e-4);
        }
    }
};

TEST_F(AutoMergeTest, ARunMergesEveryEqualPairAndLeavesNothingRunning) {
    Build(R"({"1":1,"2":1,"3":1,"4":1})");
    // Level 4 counts as reached, so the level 3 made here is no new unlock whose page would shut
    // the board.
    CarRepository::SetLastFreeCar(4);
    manager().ActiveAutoMerge();
    EXPECT_EQ(manager().SecondsLeft(), 60);
    ASSERT_NE(manager().slider, nullptr);
    EXPECT_FLOAT_EQ(manager().slider->fillAmount(), 1);

    tw.step(30);
    EXPECT_TRUE(manager().Running());
    // One second of the 60 is allowed as tolerance, so the bar may move in whole seconds.
    EXPECT_NEAR(manager().slider->fillAmount(), 30.0f / 60, 1.0f / 60);
    ASSERT_EQ(lot().usedParkingLot.size(), 1u) << Book();
    EXPECT_EQ(lot().usedParkingLot.begin()->second, 3) << "four level-1 cars make one level 3";

    tw.step(31);
    EXPECT_FALSE(manager().Running());
    EXPECT_EQ(manager().runningRoutineCount(), 0);
    EXPECT_EQ(manager().FlyingCar(), nullptr);
    EXPECT_FLOAT_EQ(manager().slider->fillAmount(), 0);
    ExpectAllAtRest();
}

struct SkipCase {
    const char* name;
    // Both the starting lot and the expected book, so it must be written exactly as
    // SlotLevelsToJson writes it.
    const char* saved;
    const char* racing;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoMergeSkipTest : public AutoMergeTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(AutoMergeSkipTest, NothingMoves) {
    const SkipCase& c = GetParam();
    Build(c.saved, c.racing);
    manager().ActiveAutoMerge();
    tw.step(5);
    EXPECT_EQ(Book(), c.saved);
    EXPECT_EQ(manager().FlyingCar(), nullptr);
    ExpectAllAtRest();
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, AutoMergeSkipTest,
    ::testing::Values(SkipCase{"NoEqualPair", R"({"1":1,"2":2,"3":3})", "{}"},
                      SkipCase{"OneOfThePairRaces", R"({"1":2,"2":2})", R"({"1":true})"},
                      SkipCase{"LastCarOfTheTable", R"({"1":50,"2":50})", "{}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoMergeTest, ABoxedCarIsLeftInItsBox) {
    Build(R"({"1":2})");
    // The book entry and the car object are made separately, and the box goes on last. Both cars
    // are level 2, so only the box keeps them from being a pair.
    lot().AddUsedParkingLotIndex(2, 2);
    engine::GameObject* boxed = lot().InstantiateCarInSlotByIndex(2, 2, false, false);
    boxed->getComponent<ParkedCarController>()->DroppOffRandomBox(2, ENUM_boxMode::_shopBox);
    tw.stepFrames(2);
    manager().ActiveAutoMerge();
    tw.step(3);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(1), 2);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), 2);
    EXPECT_EQ(manager().FlyingCar(), nullptr);
}

TEST_F(AutoMergeTest, ACarInTheHandIsLeftAlone) {
    Build(R"({"1":1,"2":1})");
    engine::GameObject* held = CarOn(1);
    touch.press(*held);
    // Off its slot but still held, so the book keeps slot 1 while the car is elsewhere.
    touch.dragTo(Placement(1) + engine::Vec2{1.2f, -0.3f});
    manager().ActiveAutoMerge();
    touch.hold(150);  // 3.75 s: every pair has been looked at more than once
    EXPECT_EQ(Book(), R"({"1":1,"2":1})");
    EXPECT_EQ(manager().FlyingCar(), nullptr);
    EXPECT_TRUE(held->getComponent<CarDrag>()->isDragging);
    touch.release();
    tw.step(0.5);
    EXPECT_EQ(DragOn(1), held->getComponent<CarDrag>());
}

// Each press once started a second pass and timer beside the first, and the first timer's end
// stopped both: the second press shortened the run instead of lengthening it.
TEST_F(AutoMergeTest, ASecondPressRestartsTheOneRun) {
    // A single car gives the run nothing to merge, so only the timer and the routine count matter
    // here.
    Build(R"({"1":5})");
    manager().ActiveAutoMerge();
    tw.step(30);
    const int routines = manager().runningRoutineCount();
    manager().ActiveAutoMerge();
    EXPECT_EQ(manager().runningRoutineCount(), routines) << "still one pass and one timer";
    EXPECT_EQ(manager().SecondsLeft(), 60);
    // 75 s after the first press but 45 s after the second; the 16 s below bring the second to 61.
    tw.step(45);  // past the first press's end
    EXPECT_TRUE(manager().Running());
    tw.step(16);
    EXPECT_FALSE(manager().Running());
    EXPECT_EQ(manager().runningRoutineCount(), 0);
}

// A flight that the end of the run cut short once left its car hanging over the other slot.
TEST_F(AutoMergeTest, TheEndOfARunSendsACarInFlightBackToItsSlot) {
    Build(R"({"1":1,"2":1})");
    manager().ActiveAutoMerge();
    // The first flight starts inside ActiveAutoMerge itself, before any frame is stepped.
    engine::GameObject* flying = manager().FlyingCar();
    ASSERT_NE(flying, nullptr);
    const int home = flying->getComponent<CarDrag>()->OriginSlotIndex();
    tw.stepFrames(2);
    ASSERT_EQ(manager().FlyingCar(), flying) << "still on its way";

    manager().EndRun();
    EXPECT_EQ(manager().runningRoutineCount(), 0);
    // Time for the car to get home; the routine count is already zero, so the return is not one of
    // the run's routines.
    tw.step(0.5);
    EXPECT_EQ(Book(), R"({"1":1,"2":1})");
    EXPECT_EQ(flying->getComponent<CarDrag>()->OriginSlotIndex(), home);
    EXPECT_TRUE(flying->getComponent<CarDrag>()->isDraggable);
    ExpectAllAtRest();
}

TEST_F(AutoMergeTest, TheHudButtonStartsARun) {
    Build(R"({"1":1,"2":1})");
    ASSERT_NE(merge.autoMergeButton, nullptr);
    touch.clickButton(*merge.autoMergeButton->getComponent<engine::Button>());
    EXPECT_TRUE(manager().Running());
    tw.step(1);
    // The two level-1 cars have become one level-2 car, which has no partner.
    EXPECT_EQ(EqualPairs(), 0);
}

}  // namespace
