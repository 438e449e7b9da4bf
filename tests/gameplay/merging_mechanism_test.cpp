/*
 * Plays merges of two cars of one level and swaps of two cars of different levels, then checks the
 * lot's book, the cars on the slots and the earned experience. Most tests drop one car on another
 * and count frames of 0.025 s; some hand the pair to the mechanism and call it directly. A merge
 * only starts in the frame of the drop: the book changes 0.45 s later and the experience comes at
 * 0.95 s. A swap is booked in the frame of the drop and only its flight takes time. The tests that
 * interrupt a merge act between the drop and the 0.45 s step.
 */
#include "gameplay/merging_mechanism.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "core/car_repository.h"
#include "core/level_manager.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "gameplay/car_drag.h"
#include "gameplay/changing_mechanism.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/single_park_lot_controller.h"
#include "hud/event_handle_manager.h"
#include "tests/gameplay/drag_scene.h"

namespace {

// The text follows the order of the book's entries, not the slot numbers, so an expected text must
// list the slots in booking order.
std::string Book(const ParkingLotManager& lot) {
    return ParkingLotManager::SlotLevelsToJson(lot.usedParkingLot);
}

struct TimelineCase {
    const char* name;
    int level;        // of both cars, on slots 1 and 2
    int lastFreeCar;  // the highest unlocked car before the merge
    // Of the cases below only the one whose level equals lastFreeCar unlocks. Merging two cars of
    // level 6 with 3 as the highest makes car 7 but leaves the highest at 3.
    bool unlocks;
    // In the cases this is the smaller of level and lastFreeCar: 6 against 3 earns the experience
    // of row 3.
    int xpRow;  // the car row whose experience the merge earns
};

// googletest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeTimelineTest : public DragSceneTest,
                          public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(MergeTimelineTest, NewCarAt045AndExperienceAt095) {
    const TimelineCase& c = GetParam();
    const std::string level = std::to_string(c.level);
    // Level 3 gives {"1":3,"2":3}.
    Build(R"({"1":)" + level + R"(,"2":)" + level + "}");
    CarRepository::SetLastFreeCar(c.lastFreeCar);
    const std::string booked = R"({"1":)" + level + R"(,"2":)" + level + "}";
    const int xp = CarRepository::GetCarByIndex(c.xpRow).xpEarning;
    // Both pointers are taken before the drop, while each car is still found by its own slot.
    engine::GameObject* first = CarOn(1);
    engine::GameObject* second = CarOn(2);

    DragSlotTo(1, Placement(2));  // accepted in this frame
    EXPECT_TRUE(MergingMechanism::ins->isMergingInProgress);
    EXPECT_EQ(first->worldPosition().xy(), second->worldPosition().xy());
    EXPECT_TRUE(
        first->getComponentInChildren<engine::Animator>()->isInState(MergingMechanism::kLeftShake));
    EXPECT_TRUE(second->getComponentInChildren<engine::Animator>()->isInState(
        MergingMechanism::kRightShake));
    // The board shuts at the drop, 0.45 s before the new car exists, but only when the merge will
    // unlock a car.
    EXPECT_EQ(EventHandleManager::ins->activeMouse, !c.unlocks)
        << "the unlocked-car page will need the board shut";

    // 17 frames of 0.025 s end one frame before the merge step, so the book must still hold both
    // old cars.
    tw.stepFrames(17);  // 0.425 s
    EXPECT_EQ(Book(lot()), booked);
    EXPECT_NE(CarOn(1), nullptr);

    tw.stepFrames(1);  // 0.45 s
    // The target's slot keeps the result and the dragged car's slot is freed: two cars of level 3
    // leave {"2":4}.
    EXPECT_EQ(Book(lot()), R"({"2":)" + std::to_string(c.level + 1) + "}");
    EXPECT_EQ(lot().GetSingleParkLotControllerBySlotIndex(1)->PlateText(), "-");
    EXPECT_FALSE(MergingMechanism::ins->isMergingInProgress);
    EXPECT_EQ(CarRepository::lastFreeCar, c.unlocks ? c.level + 1 : c.lastFreeCar);
    EXPECT_EQ(tw.analytics->count(MergingMechanism::kUnlockEvent), c.unlocks ? 1 : 0);
    if (c.unlocks) {
        // The unlock must be the latest event sent. Its value has to be stored as a long long,
        // since std::get throws for another type.
        const engine::AnalyticsEvent& unlock = tw.analytics->events.back();
        EXPECT_EQ(unlock.parameter, MergingMechanism::kUnlockParameter);
        EXPECT_EQ(std::get<long long>(unlock.value), c.level + 1);
    }
    tw.stepFrames(1);  // the old pair is gone at the end of the last frame
    ASSERT_EQ(CarsOn(2).size(), 1u);
    EXPECT_EQ(DragOn(2)->carIndex, c.level + 1);
    EXPECT_TRUE(CarsOn(1).empty());

    // 17 + 1 + 1 + 18 = 37 frames since the drop. The experience is due in the 38th, half a second
    // after the merge step.
    tw.stepFrames(18);  // 0.925 s
    EXPECT_EQ(LevelManager::ins->currentXp, 0);
    tw.stepFrames(1);  // 0.95 s
    EXPECT_EQ(LevelManager::ins->currentXp, xp);
}

INSTANTIATE_TEST_SUITE_P(Levels, MergeTimelineTest,
                         ::testing::Values(TimelineCase{"HighestUnlocked", 3, 3, true, 3},
                                           TimelineCase{"BelowTheHighest", 2, 5, false, 2},
                                           TimelineCase{"AboveTheHighest", 6, 3, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });


struct RefusalCase {
    const char* name;
    // Compared with the book's text after the refusal, so it must be written exactly as the book
    // prints it.
    const char* saved;
    const char* racing;
    const char* message;  // shown for the refusal, or ""
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeRefusalTest : public DragSceneTest, public ::testing::WithParamInterface<RefusalCase> {};

// The pair is set by hand, without a drag, so the refusal comes from the mechanism itself. A
// refusal returns false and does not raise.
TEST_P(MergeRefusalTest, TheMergeRefusesAndChangesNothing) {
    const RefusalCase& c = GetParam();
    Build(c.saved, c.racing);
    engine::GameObject* first = CarOn(1);
    engine::GameObject* second = CarOn(2);
    const engine::Vec3 firstAt = first->worldPosition();
    // A racing car may be undraggable already, so the flags are compared with their earlier values
    // and not with true.
    const bool firstDraggable = first->getComponent<CarDrag>()->isDraggable;
    const bool secondDraggable = second->getComponent<CarDrag>()->isDraggable;

    MergingMechanism::SetCars(first, second);
    EXPECT_FALSE(MergingMechanism::ins->Drovalen());

    EXPECT_EQ(Book(lot()), c.saved);
    EXPECT_FALSE(MergingMechanism::ins->isMergingInProgress);
    EXPECT_EQ(first->worldPosition(), firstAt);
    EXPECT_EQ(first->getComponent<CarDrag>()->isDraggable, firstDraggable);
    EXPECT_EQ(second->getComponent<CarDrag>()->isDraggable, secondDraggable);
    EXPECT_FALSE(first->getComponent<CarDrag>()->isMerging);
    EXPECT_FALSE(second->getComponent<CarDrag>()->isMerging);
    EXPECT_EQ(Message(), c.message);
    // One second is longer than the whole 0.95 s timeline, so a merge step scheduled in spite of
    // the refusal would show in the book.
    tw.step(1);
    EXPECT_EQ(Book(lot()), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MergeRefusalTest,
    ::testing::Values(RefusalCase{"DifferentLevels", R"({"1":1,"2":2})", "{}", ""},
                      RefusalCase{"DraggedCarRaces", R"({"1":1,"2":1})", R"({"1":true})", ""},
                      RefusalCase{"TargetRaces", R"({"1":1,"2":1})", R"({"2":true})", ""},
                      RefusalCase{"LastCarOfTheTable", R"({"1":50,"2":50})", "{}",
                                  MergingMechanism::kLastCarMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragSceneTest, AMergeWithoutItsPairRaises) {
    Build(R"({"1":1,"2":1})");
    MergingMechanism::ClearCars();
    // Drops a pair that may be left from earlier, so that the call below really has none.
    try {
        MergingMechanism::ins->Drovalen();
        FAIL() << "no pair, no merge";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), MergingMechanism::kNotSetError);
    }
    // A pair whose target has gone since it was set is no pair either.
    MergingMechanism::SetCars(CarOn(1), CarOn(2));
    // No frame runs between this and the call, so the mechanism must count a destroyed target as
    // missing at once.
    tw.world.destroy(CarOn(2));
    EXPECT_THROW(MergingMechanism::ins->Drovalen(), std::logic_error);
    EXPECT_EQ(Book(lot()), R"({"1":1,"2":1})");
}

// The merge's step once looked only at the level-up page: a rebuild of the lot in between left
// the re-made cars standing on slots the book then called free.
TEST_F(DragSceneTest, ARebuildBeforeTheMergeStepAbandonsTheMerge) {
    Build(R"({"1":1,"2":1,"3":4})");
    DragSlotTo(1, Placement(2));
    ASSERT_TRUE(MergingMechanism::ins->isMergingInProgress);
    // 0.1 s after the drop, well before the step at 0.45 s.
    tw.stepFrames(4);
    lot().LevelUpMap(false);  // e.g. the banner appeared
    tw.step(1.5);

    EXPECT_EQ(Book(lot()), R"({"1":1,"2":1,"3":4})");
    EXPECT_FALSE(MergingMechanism::ins->isMergingInProgress);
    // Each slot of the pair holds one re-made car of the old level, free to be dragged again.
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(CarsOn(slot).size(), 1u);
        EXPECT_EQ(DragOn(slot)->carIndex, 1);
        EXPECT_TRUE(DragOn(slot)->isDraggable);
    }
    EXPECT_TRUE(CarsOn(4).empty());
    EXPECT_EQ(ParkedCars().size(), 3u);
}

TEST_F(DragSceneTest, ACarThatOutlivesItsPartnerGoesBackToItsSlot) {
    Build(R"({"1":1,"2":1})");
    DragSlotTo(1, Placement(2));
    tw.stepFrames(4);
    tw.world.destroy(CarOn(2));
    // Runs past 0.45 s, when the merge step would have booked the result.
    tw.step(1);

    // Slot 2 stays booked because its car was destroyed directly and not through the lot.
    EXPECT_EQ(Book(lot()), R"({"1":1,"2":1})");
    ASSERT_NE(DragOn(1), nullptr);
    EXPECT_TRUE(DragOn(1)->isDraggable);
    EXPECT_FALSE(DragOn(1)->isMerging);
    EXPECT_NEAR(CarOn(1)->worldPosition().x, Placement(1).x, 1e-4);
    EXPECT_NEAR(CarOn(1)->worldPosition().y, Placement(1).y, 1e-4);
}

// For the 0.3 s of the flight slot 1 is held by a half transparent placeholder of the car that is
// coming, so the book, the plates and the slots agree from the drop on.
TEST_F(DragSceneTest, ASwapBooksBothSlotsAtOnceAndThePlaceholderBecomesTheCar) {
    Build(R"({"1":1,"2":2})");
    DragSlotTo(1, Placement(2));

    // In the frame of the drop.
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(1), 2);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), 1);
    EXPECT_EQ(lot().GetSingleParkLotControllerBySlotIndex(1)->PlateText(), "2");
    EXPECT_EQ(lot().GetSingleParkLotControllerBySlotIndex(2)->PlateText(), "1");
    ASSERT_NE(DragOn(1), nullptr);
    EXPECT_FALSE(DragOn(1)->isDraggable) << "the placeholder waits for the flight";
    EXPECT_EQ(CarOn(1)->getComponent<ParkedCarController>()->Picture()->color.a, 0.5f);

    tw.step(0.3);
    // One car on each slot shows that the placeholder did not stay as a second copy beside the car
    // that landed.
    ASSERT_EQ(CarsOn(1).size(), 1u);
    ASSERT_EQ(CarsOn(2).size(), 1u);
    EXPECT_EQ(DragOn(1)->carIndex, 2);
    EXPECT_EQ(DragOn(2)->carIndex, 1);
    EXPECT_TRUE(DragOn(1)->isDraggable);
    EXPECT_FALSE(DragOn(1)->isMerging);
    EXPECT_EQ(CarOn(1)->getComponent<ParkedCarController>()->Picture()->color.a, 1);
    EXPECT_EQ(ParkedCars().size(), 2u);
}

TEST_F(DragSceneTest, ASwapRefusesARacingCarAndRaisesWithoutItsPair) {
    Build(R"({"1":1,"2":2})", R"({"2":true})");
    ChangingMechanism::SetCars(CarOn(1), CarOn(2));
    // The target on slot 2 races, which is refused with false; a missing target raises instead.
    EXPECT_FALSE(ChangingMechanism::ins->ChangeCarPosition());
    EXPECT_EQ(Book(lot()), R"({"1":1,"2":2})");

    // Without a target the dragged car is put back on its slot before the raise.
    engine::GameObject* dragged = CarOn(1);
    // Moved well off its slot, so that the return before the raise can be seen.
    dragged->setWorldPosition({3, 3, -1});
    ChangingMechanism::SetCars(dragged, nullptr);
    EXPECT_THROW(ChangingMechanism::ins->ChangeCarPosition(), std::logic_error);
    EXPECT_NEAR(dragged->worldPosition().x, Placement(1).x, 1e-4);
    EXPECT_NEAR(dragged->worldPosition().y, Placement(1).y, 1e-4);
    EXPECT_NEAR(dragged->worldPosition().z, SlotPosition(1).z - 1, 1e-4);
}

// The tour's merge steps find the target by a point query: only slot 4's car onto slot 1's.
TEST_F(DragSceneTest, TheTourMergeStepTakesOnlySlotFoursCar) {
    Build(R"({"1":1,"2":1,"4":1})");
    SetTour(6, 2);
    DragSlotTo(2, Placement(1));
    tw.step(1);
    // Both cars are of level 1 and would merge outside the tour.
    EXPECT_EQ(Book(lot()), R"({"1":1,"2":1,"4":1})") << "slot 2's car is not the step's";

    DragSlotTo(4, Placement(1));
    tw.step(1);
    // The merged car's entry stands last: slot 1 now comes after slot 2 in the book.
    EXPECT_EQ(Book(lot()), R"({"2":1,"1":2})");
}

}  // namespace
