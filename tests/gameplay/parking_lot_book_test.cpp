/*
 * Checks the lot's bookkeeping: which slot holds which car level, which slots are free, racing or
 * boxed, and what the plates show. The tests save the maps first, build the scene and then mostly
 * call the lot's methods directly, without dragging. The book, the free list, the marks and the
 * car objects are separate records of the same slots, so an operation has to change them together.
 * Their order counts too: payments and level lists go through the book in its order, and a freed
 * slot joins the end of the free list. Destroyed objects leave at the end of a frame, which is why
 * frames are stepped before cars are counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/car_repository.h"
#include "core/parents_repository.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_drag.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/touch_controller.h"
#include "gameplay/vip_park_lot_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "tests/gameplay/lot_scene.h"
#include "tests/support/touch_driver.h"

namespace {

using Lot = ParkingLotManager;

// Everything an operation may change, to show that a refused one changed nothing.
struct BookState {
    std::string used, marks;
    std::vector<int> free, boxed;
    // The book can stay the same while a car object is added or lost, so the objects are counted
    // as well.
    std::size_t cars;
    // Compares member by member, and the vectors in order, so a reshuffled free list counts as a
    // change.
    bool operator==(const BookState&) const = default;
};

class ParkingLotBookTest : public LotSceneTest {
  protected:
    BookState State() const {
        return {Lot::SlotLevelsToJson(lot().usedParkingLot),
                Lot::SlotMarksToJson(lot().undraggableCarsByLotIndex), lot().freeParkingLotIndexes,
                lot().carInBoxByLotIdex, ParkedCars().size()};
    }
};

TEST_F(ParkingLotBookTest, OccupyingAndFreeingKeepTheFreeListAndPlatesInStep) {
    Build();
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{1, 2, 3, 4}));

    // Takes the slot first, then the level. The plate is written by a call of its own here, while
    // freeing the slot below resets it to "-".
    lot().AddUsedParkingLotIndex(2, 3);
    lot().SetplateNumber(2, 3);
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(lot().IsDestinationFull(2));
    EXPECT_FALSE(lot().IsDestinationFull(3));
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), 3);
    EXPECT_EQ(Plate(2), "3");

    lot().RemoveUsedParkingLotIndex(2);
    // A freed slot goes to the end of the free list.
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{1, 3, 4, 2}));
    // -1 stands for a slot without a car.
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), -1);
    EXPECT_EQ(Plate(2), "-");
    EXPECT_FALSE(lot().IsParkingFull());
}

TEST_F(ParkingLotBookTest, RefusedOperationsRaiseTheirTextAndChangeNothing) {
    // The table below leans on this state: slot 1 is booked and boxed, slot 2 is booked and
    // marked, slot 3 is free, and level 2 has a single car. Slots 0 and 9 lie outside the lot,
    // whose slots are 1 to 4.
    SaveMaps(R"({"1":2,"2":4})", R"({"2":true})");
    Build();
    lot().AddBoxCar(1);

    struct Case {
        const char* name;
        std::function<void(Lot&)> call;
        const char* text;
    };
    // The cases run on one lot, one after the other, so each relies on the refusals before it
    // having changed nothing.
    const std::vector<Case> cases{
        {"occupy an occupied slot", [](Lot& l) { l.AddUsedParkingLotIndex(1, 5); },
         Lot::kUsedBefore},
        {"free a free slot", [](Lot& l) { l.RemoveUsedParkingLotIndex(3); }, Lot::kNotInUse},
        {"mark a racing slot", [](Lot& l) { l.AddUndraggableCar(2, true); }, Lot::kUsedBefore},
        {"unmark a slot that does not race", [](Lot& l) { l.RemoveUndraggableCar(1); },
         Lot::kNotInUse},
        {"box a boxed slot", [](Lot& l) { l.AddBoxCar(1); }, Lot::kUsedBefore},
        {"unbox a slot without a box", [](Lot& l) { l.RemoveBoxCar(2); }, Lot::kNotInUse},
        {"position of a slot the lot lacks", [](Lot& l) { l.GetSingleParkLotPosition(9); },
         Lot::kSlotNotInLot},
        {"object of a slot the lot lacks", [](Lot& l) { l.GetParkingSlotByIndex(9); },
         Lot::kSlotNotInLot},
        {"component of a slot the lot lacks",
         [](Lot& l) { l.GetSingleParkLotControllerBySlotIndex(0); }, Lot::kSlotNotInLot},
        {"plate of a slot the lot lacks", [](Lot& l) { l.SetplateNumber(9, 1); },
         Lot::kSlotNotInLot},
        {"car on a slot the lot lacks",
         [](Lot& l) { l.InstantiateCarInSlotByIndex(9, 1, false, true); }, Lot::kSlotNotInLot},
        {"three cars of a level with one", [](Lot& l) { l.RemoveThreeOrLessForBooster(2); },
         Lot::kTycoonNotEnough},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BookState before = State();
        try {
            c.call(lot());
            // Does not end the test, so the state is still compared and the later cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        // A car destroyed by mistake would still be counted until the frame ends.
        tw.stepFrames(1);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(ParkingLotBookTest, TycoonPaymentWithTwoCarsOfTheLevelLeavesBoth) {
    SaveMaps(R"({"1":3,"2":3,"3":4})", "-1");
    Build();
    // The level needs three cars and has two, so the call must raise before it takes the first.
    EXPECT_THROW(lot().RemoveThreeOrLessForBooster(3), std::logic_error);
    tw.stepFrames(1);
    EXPECT_EQ(lot().GetCarQuantityInParkingByIndex(3), 2);
    EXPECT_NE(CarOn(1), nullptr);
    EXPECT_NE(CarOn(2), nullptr);
}

// The book's order is 4, 1, 2, 3. The level 3 cars stand on 4, 1 and 3, so these are taken in that
// order and join the empty free list as 4, 1, 3.
TEST_F(ParkingLotBookTest, TycoonPaymentTakesTheFirstThreeOfTheLevelInBookOrder) {
    SaveMaps(R"({"4":3,"1":3,"2":2,"3":3})", R"({"1":true})");
    Build(/*member=*/true);  // a member at level 1 has race seats for the mark
    // Without this a mark lost during the build would let the check for empty marks below pass for
    // nothing.
    ASSERT_EQ(lot().undraggableCarsByLotIndex.count(1), 1u);

    // The racing car on slot 1 is not spared; its mark goes with it.
    lot().RemoveThreeOrLessForBooster(3);
    tw.stepFrames(1);
    EXPECT_EQ(Lot::SlotLevelsToJson(lot().usedParkingLot), R"({"2":2})");
    EXPECT_TRUE(lot().undraggableCarsByLotIndex.empty());
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{4, 1, 3}));
    EXPECT_EQ(ParkedCars().size(), 1u);
    EXPECT_NE(CarOn(2), nullptr);
}

TEST_F(ParkingLotBookTest, DraggableLevelHidesRacingAndBoxedSlots) {
    SaveMaps(R"({"1":2,"2":3,"3":4})", R"({"2":true})");
    Build(/*member=*/true);
    lot().AddBoxCar(3);
    // Only slot 1 gives its level. Racing, boxed and empty slots all answer -1, so this call
    // cannot tell them apart, while GetCarIndexBySlotIndex still gives 3 for the racing slot 2.
    EXPECT_EQ(lot().GetDraggableCarIndex(1), 2);
    EXPECT_EQ(lot().GetDraggableCarIndex(2), -1);
    EXPECT_EQ(lot().GetDraggableCarIndex(3), -1);
    EXPECT_EQ(lot().GetDraggableCarIndex(4), -1);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), 3);
}

TEST_F(ParkingLotBookTest, CarLevelsOfTheLotStopAtTheHighestUnlockedCar) {
    SaveMaps(R"({"4":2,"1":5,"2":3,"3":2})", "-1");
    Build();
    // lastFreeCar is static and outlives the scene, so the old value is put back after the check.
    const int saved = CarRepository::lastFreeCar;
    CarRepository::lastFreeCar = 3;
    // In book order the levels are 2, 5, 3, 2; the 5 is above the highest unlocked car, 3, and is
    // left out.
    EXPECT_EQ(lot().GetCarIndexInParkings(), (std::vector<int>{2, 3, 2}));
    CarRepository::lastFreeCar = saved;
    EXPECT_EQ(lot().GetCarQuantityInParkingByIndex(2), 2);
    EXPECT_EQ(lot().GetCarQuantityInParkingByIndex(7), 0);
}

TEST_F(ParkingLotBookTest, ButtonCarTakesTheGivenFreePositionOrARandomOne) {
    SaveMaps(R"({"1":2})", "-1");
    Build();
    ASSERT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{2, 3, 4}));

    // The second argument is a position in the free list counted from 0, not a slot number.
    lot().GenerateButtonCar(2, 1);  // position 1 of the free list: slot 3
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(3), 2);
    EXPECT_EQ(Plate(3), "2");

    lot().GenerateButtonCar(4, 7);  // outside the list: one of the two free slots
    // The choice between slots 2 and 4 is random, so the test looks up where the car went; if it
    // is not on 2, the next line demands it on 4.
    const int placed = lot().GetCarIndexBySlotIndex(2) == 4 ? 2 : 4;
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(placed), 4);
    EXPECT_EQ(lot().freeParkingLotIndexes.size(), 1u);
    tw.stepFrames(1);
    ASSERT_NE(CarOn(placed), nullptr);
    // Placed after the load: the car pops in.
    EXPECT_EQ(CarOn(placed)->getComponentInChildren<engine::Animator>()->currentState(), "ZoomIn");

    // The first call fills the last free slot, the second finds no room and neither raises nor
    // books.
    lot().GenerateButtonCar(1, 0);
    lot().GenerateButtonCar(1, 0);  // the lot is full now: ignored
    EXPECT_TRUE(lot().IsParkingFull());
    EXPECT_EQ(lot().usedParkingLot.size(), 4u);
}

TEST_F(ParkingLotBookTest, ShopCarLandsInABoxOnAFreeSlot) {
    // Three of the four slots are taken, so the random choice can only be slot 4.
    SaveMaps(R"({"1":2,"2":2,"3":2})", "-1");
    Build();
    lot().GenerateRandomCar(5);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(4), 5);
    EXPECT_EQ(lot().carInBoxByLotIdex, (std::vector<int>{4}));
    EXPECT_EQ(lot().GetDraggableCarIndex(4), -1);

    const std::size_t cars = ParkedCars().size();
    lot().GenerateRandomCar(5);  // full: nothing
    EXPECT_EQ(ParkedCars().size(), cars);
}

TEST_F(ParkingLotBookTest, HighlightsGoOnOtherFreeStandingCarsOfTheLevel) {
    SaveMaps(R"({"1":2,"2":2,"3":2,"4":2})", R"({"4":true})");
    Build(/*member=*/true);
    lot().AddBoxCar(3);
    // Asks for level 2 on behalf of the car on slot 1. That slot is left out as its own, slot 3 is
    // boxed and slot 4 races, so only slot 2 gets a highlight.
    lot().MakeBordeInParkingByIndex(2, 1);
    engine::GameObject* borders = ParentsRepository::ins->SlotBoarders;
    ASSERT_EQ(borders->childCount(), 1);
    EXPECT_EQ(borders->child(0)->worldPosition(), lot().GetSingleParkLotPosition(2));

    lot().DeleteSlotBoarders();
    tw.stepFrames(1);
    EXPECT_EQ(borders->childCount(), 0);
}

TEST_F(ParkingLotBookTest, MovingACarRebooksItOnTheDestination) {
    SaveMaps(R"({"1":3})", "-1");
    Build();
    engine::GameObject* car = CarOn(1);
    ASSERT_NE(car, nullptr);
    // Moves the car from slot 1 to slot 4. Book, plates and position are checked with no frame in
    // between, so they must all change within the call.
    lot().ChangeCarPos(car, 1, 4);
    EXPECT_EQ(Lot::SlotLevelsToJson(lot().usedParkingLot), R"({"4":3})");
    EXPECT_EQ(Plate(1), "-");
    EXPECT_EQ(Plate(4), "3");
    const engine::Vec3 slot = lot().GetSingleParkLotPosition(4);
    // A parked car stands slightly off its slot's own position, by 0.009 in x and 0.275 in y, with
    // a z one less than the slot's.
    EXPECT_NEAR(car->worldPosition().x, slot.x + 0.009f, 1e-4);
    EXPECT_NEAR(car->worldPosition().y, slot.y + 0.275f, 1e-4);
    EXPECT_NEAR(car->worldPosition().z, slot.z - 1, 1e-4);
}

TEST_F(ParkingLotBookTest, AFreedSlotPlacesTheFirstQueuedBoxASecondLater) {
    SaveMaps(R"({"1":2,"2":2,"3":2,"4":2})", "-1");
    // The fixture adds no box manager, and the queue under test belongs to it.
    auto* boxes = tw.spawn<BoxManager>("BoxManager", nullptr);
    Build();
    boxes->bonusBoxQueue.push_back({ENUM_boxMode::_bonusBox, 3});
    boxes->bonusBoxQueue.push_back({ENUM_boxMode::_bonusBox, 4});

    lot().RemoveUsedParkingLotIndex(2);
    // The delay is bracketed: nothing at 0.9 s, the box placed by 1.1 s.
    tw.step(0.9);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), -1);
    tw.step(0.2);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), 3);
    // One freed slot takes one box; the level 4 box waits for the next.
    EXPECT_EQ(boxes->bonusBoxQueue.size(), 1u);
}

TEST_F(ParkingLotBookTest, APageBoxLeavesTheLotWithItsSlotAndBoxMark) {
    SaveMaps(R"({"1":2,"2":2,"3":2})", "-1");
    Build();
    lot().GenerateRandomCar(3);
    ASSERT_EQ(lot().carInBoxByLotIdex, (std::vector<int>{4}));
    tw.stepFrames(1);
    ASSERT_EQ(CarsOn(4).size(), 1u);

    // One call has to undo all that the boxed car brought: the book entry, the box mark and the
    // object, and slot 4 becomes free again.
    lot().RemoveNonCarBox(4);
    tw.stepFrames(1);
    EXPECT_FALSE(lot().usedParkingLot.contains(4));
    EXPECT_TRUE(lot().carInBoxByLotIdex.empty());
    EXPECT_TRUE(CarsOn(4).empty());
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{4}));
    EXPECT_EQ(ParkedCars().size(), 3u);
}

TEST_F(ParkingLotBookTest, TheMemberCoverOpensOnlyThroughAnOpenBoard) {
    auto* gate = tw.spawn<EventHandleManager>("EventHandleManager", nullptr);
    auto* windows = tw.spawn<HudEvenetHandler>("HudEvenetHandler", nullptr);
    windows->MemberWindow = tw.world.createObject("MemberWindow");
    // Starts hidden, since its being active is what the test reads as opened.
    windows->MemberWindow->setActive(false);
    Build();
    auto covers = lot().currentInstantiatedParking->getComponentsInChildren<VipParkLotController>();
    ASSERT_EQ(covers.size(), 2u);
    TouchDriver finger(tw.world);
    const auto opened = [&] { return windows->MemberWindow->activeSelf(); };

    // With the gate shut the tap is ignored, though no other window is in the way.
    gate->InactiveMouse();
    finger.tap(covers[0]->gameObject());
    EXPECT_FALSE(opened());

    gate->ActiveMouse();
    engine::GameObject* window = tw.world.createObject("Window", nullptr);
    // The gate is open now, but a showing child of halfWindows blocks the cover just the same.
    TouchController::ins->halfWindows = tw.world.createObject("HalfWindows");
    window->setParent(TouchController::ins->halfWindows);
    finger.tap(covers[0]->gameObject());
    EXPECT_FALSE(opened());

    window->setActive(false);
    // The other cover is tapped this time, with the gate open and the child window hidden. Opening
    // the member window shuts the gate again.
    finger.tap(covers[1]->gameObject());
    EXPECT_TRUE(opened());
    EXPECT_FALSE(gate->activeMouse);
}

}  // namespace
