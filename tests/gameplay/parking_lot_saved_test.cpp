/*
 * Checks how the parking lot's book, the slot to car level map and the racing marks, travels
 * between the store and the cars on the lot. Starting the scene reads the stored texts and drops
 * bad entries; about half a second later the lot is built, the book is fitted to the usable slots
 * and race seats, and the cars are placed. Tests that call BuildScene() look at the book between
 * these two steps, while Build() gives the finished lot. Saved maps must therefore be written
 * before either call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/enum_event_prefs_keys.h"
#include "core/game_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "gameplay/car_drag.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/vip_park_lot_controller.h"
#include "tests/gameplay/lot_scene.h"

namespace {

using Lot = ParkingLotManager;

// Reads the text in the store, while Levels() below turns the live book into the same form;
// comparing the two tells a saved change from an unsaved one.
std::string StoredLevels() {
    return UplayerPrefs::GetString(ENUM_prefsKeys::CarsInTheParkingLot);
}
std::string StoredMarks() {
    return UplayerPrefs::GetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex);
}

class ParkingLotSavedTest : public LotSceneTest {
  protected:
    // The book as the save writes it.
    std::string Levels() const { return Lot::SlotLevelsToJson(lot().usedParkingLot); }
    std::string Marks() const { return Lot::SlotMarksToJson(lot().undraggableCarsByLotIndex); }
};

TEST_F(ParkingLotSavedTest, BothMapsRoundTripInTheirOrder) {
    BuildScene();
    // The slots go in as 12, 3, 1 so that a map sorted by key would fail the comparisons below.
    lot().usedParkingLot[12] = 2;
    lot().usedParkingLot[3] = 7;
    lot().usedParkingLot[1] = 1;
    lot().undraggableCarsByLotIndex[3] = true;
    lot().undraggableCarsByLotIndex[1] = true;
    lot().SaveDraggableAndUndraggableCarsInTheParking();
    EXPECT_EQ(StoredLevels(), R"({"12":2,"3":7,"1":1})");
    EXPECT_EQ(StoredMarks(), R"({"3":true,"1":true})");

    // Emptied so that what is found after the load can come from the store alone.
    lot().usedParkingLot.clear();
    lot().undraggableCarsByLotIndex.clear();
    lot().LoadDraggableAndUndraggableCarsInTheParking();
    EXPECT_EQ(Levels(), R"({"12":2,"3":7,"1":1})");
    EXPECT_EQ(Marks(), R"({"3":true,"1":true})");
}

// Deeply nested maps are refused before they are read, and a log line shows a short prefix only.
TEST_F(ParkingLotSavedTest, DeeplyNestedMapsReadAsEmptyAndAreNotLoggedWhole) {
    BuildScene();
    // Slot 1 gets a value of 2000 nested arrays, properly closed, while the marks below get 4000
    // opening braces that never close.
    const std::string deep = R"({"1":)" + std::string(2000, '[') + std::string(2000, ']') + "}";
    UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, deep);
    UplayerPrefs::SetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex,
                            R"({"2":)" + std::string(4000, '{'));
    // Drops the lines of the scene start, so the checks below see the load's own lines.
    engine::Log::clear();
    lot().LoadDraggableAndUndraggableCarsInTheParking();
    EXPECT_EQ(Levels(), "{}");
    EXPECT_EQ(Marks(), "{}");
    EXPECT_TRUE(engine::Log::contains("nests too deep"));
    // The stored texts are over 4000 characters long, so a line that quoted one whole would break
    // this limit.
    for (const auto& line : engine::Log::lines()) EXPECT_LT(line.size(), 300u);
}

TEST_F(ParkingLotSavedTest, AbsentAndCorruptTextsReadAsEmptyMaps) {
    struct Case {
        const char* levels;
        const char* marks;
        bool logged;
    };
    // A stored "-1" stands for nothing saved and is read without a log line. A cut off object, a
    // list or a bare number is corrupt: it also reads as empty, but it is logged.
    for (const Case& c : {Case{"-1", "-1", false}, Case{"{\"1\":2", "tru", true},
                          Case{"[1,2]", "7", true}, Case{"", "null", true}}) {
        SCOPED_TRACE(std::string(c.levels) + " / " + c.marks);
        engine::Log::clear();
        SaveMaps(c.levels, c.marks);
        BuildScene();
        lot().usedParkingLot[4] = 4;  // replaced by the load
        lot().LoadDraggableAndUndraggableCarsInTheParking();
        EXPECT_TRUE(lot().usedParkingLot.empty());
        EXPECT_TRUE(lot().undraggableCarsByLotIndex.empty());
        EXPECT_EQ(engine::Log::contains("ParkingLotManager --- stored "), c.logged);
        tw.world.destroySceneObjects();
    }
}

// Slot 1 with car 2 and slot 6 with car 50 survive, 50 being the highest level of the table. The
// others fail on the slot (x, 0, -2) or on the car level (0, 51, the fraction 2.5, the text "3").
// A mark counts only as a literal true on a slot number, so false and 1 are dropped. Slot 6 is
// above the four slots of level 1 but is still in the book, because the fit to the lot comes
// later.
TEST_F(ParkingLotSavedTest, RestoredEntriesThatAreNoSlotOrCarLevelAreSkipped) {
    // The car table has 50 levels.
    SaveMaps(R"({"1":2,"x":3,"0":4,"2":0,"3":51,"4":2.5,"5":"3","-2":1,"6":50})",
             R"({"1":true,"2":false,"y":true,"3":1,"6":true})");
    BuildScene();
    EXPECT_EQ(Levels(), R"({"1":2,"6":50})");
    EXPECT_EQ(Marks(), R"({"1":true,"6":true})");
    EXPECT_TRUE(engine::Log::contains("skipped: not a car level of the car table"));
}

// A slot that no lot has (the largest has 13) is skipped and logged; a car above the car table
// stays off the lot and out of the free list, and goes back into the store as it was read.
TEST_F(ParkingLotSavedTest, SlotsOfNoLotAreSkippedAndCarsAboveTheTableAreKept) {
    SaveMaps(R"({"1":2,"30":3,"14":1,"3":51})", R"({"3":true,"30":true})");
    BuildScene();
    EXPECT_EQ(Levels(), R"({"1":2})");
    EXPECT_EQ(Marks(), "{}");
    EXPECT_TRUE(engine::Log::contains("entry (2 bytes \"30\") skipped: not a slot of any lot"));
    EXPECT_TRUE(engine::Log::contains("entry (2 bytes \"14\") skipped: not a slot of any lot"));
    // A new car placed on slot 3 would overwrite the kept one, so the slot may not be offered as
    // free.
    EXPECT_FALSE(std::count(lot().freeParkingLotIndexes.begin(),
                            lot().freeParkingLotIndexes.end(), 3));
    lot().SaveDraggableAndUndraggableCarsInTheParking();
    // The save adds the kept car and its mark to the book's own entries; the entries of slots 14
    // and 30 are gone for good.
    EXPECT_EQ(StoredLevels(), R"({"1":2,"3":51})");
    EXPECT_EQ(StoredMarks(), R"({"3":true})");
}

TEST_F(ParkingLotSavedTest, TheEventSceneKeepsItsOwnMaps) {
    SaveMaps(R"({"1":2})", R"({"1":true})");
    BuildScene();
    // The race type picks the pair of keys that save and load use, so from here on both work on
    // the event's texts.
    GameManager::enumRaceType = ENUM_raceType::space;
    lot().usedParkingLot.clear();
    lot().usedParkingLot[2] = 3;
    lot().undraggableCarsByLotIndex.clear();
    lot().SaveDraggableAndUndraggableCarsInTheParking();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_eventPrefsKeys::CarsInTheParkingLot_e), R"({"2":3})");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_eventPrefsKeys::UndraggableCarsInParkingLotIndex_e),
              "{}");
    // The save made in the event must leave the text of the normal lot as it was.
    EXPECT_EQ(StoredLevels(), R"({"1":2})");
    lot().LoadDraggableAndUndraggableCarsInTheParking();
    EXPECT_EQ(Levels(), R"({"2":3})");
}

TEST_F(ParkingLotSavedTest, SavedCarsStandOnTheirSlotsWithoutPoppingIn) {
    SaveMaps(R"({"3":2,"1":5})", "-1");
    BuildScene();
    EXPECT_FALSE(lot().isLoadedCar);
    tw.step(0.45);
    EXPECT_TRUE(ParkedCars().empty());  // the lot is built 0.5 s after the scene starts
    // With the 0.45 s above this window ends at 0.65 s, which leaves room for the build at 0.5 s.
    ASSERT_TRUE(tw.runUntil(0.2, [&] { return lot().isLoadedCar; }));
    tw.stepFrames(1);

    EXPECT_EQ(Levels(), R"({"3":2,"1":5})");
    // The free list is in rising slot order, although the saved map names slot 3 before slot 1.
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{2, 4}));
    EXPECT_EQ(Plate(1), "5");
    EXPECT_EQ(Plate(2), "-");
    EXPECT_EQ(Plate(3), "2");
    ASSERT_NE(CarOn(1), nullptr);
    ASSERT_NE(CarOn(3), nullptr);
    EXPECT_EQ(CarOn(1)->getComponent<CarDrag>()->carIndex, 5);
    // A saved car is in Idle at once; it does not play the entry of a newly made car.
    EXPECT_EQ(CarOn(3)->getComponentInChildren<engine::Animator>()->currentState(), "Idle");
    const engine::Vec3 slot = lot().GetSingleParkLotPosition(3);
    // A car stands 0.275 above the position of its slot.
    EXPECT_NEAR(CarOn(3)->worldPosition().y, slot.y + 0.275f, 1e-4);
}

TEST_F(ParkingLotSavedTest, NothingSavedBuildsAnEmptyLot) {
    Build();
    EXPECT_TRUE(ParkedCars().empty());
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(lot().GetParkingSlotCount(), 4);
    EXPECT_TRUE(lot().isLoadedCar);
}

// Seats are given out in the stored order of the marks, not by slot number. With one seat the mark
// of slot 2 wins because it comes first; a member's 1 + 2 = 3 seats cover all three marks. A car
// that gets no seat loses its mark but keeps its slot.
TEST_F(ParkingLotSavedTest, MarksRaceAgainWhileSeatsLastAndTheRestStayParked) {
    // Level 1 has one race seat; a member has two more.
    struct Case {
        bool member;
        const char* racing;
    };
    for (const Case& c :
         {Case{false, R"({"2":true})"}, Case{true, R"({"2":true,"1":true,"3":true})"}}) {
        SCOPED_TRACE(c.member ? "member" : "not a member");
        SaveMaps(R"({"1":2,"2":3,"3":4})", R"({"2":true,"1":true,"3":true})");
        Build(c.member);
        EXPECT_EQ(Marks(), c.racing);
        for (int slot : {1, 2, 3}) {
            ASSERT_NE(CarOn(slot), nullptr);
            // A car can be dragged exactly when its slot has no mark, so the book and the cars
            // must agree for all three slots.
            EXPECT_EQ(CarOn(slot)->getComponent<CarDrag>()->isDraggable,
                      lot().undraggableCarsByLotIndex.count(slot) == 0)
                << "slot " << slot;
        }
        tw.world.destroySceneObjects();
    }
}

// The shrink after a membership ended, for a player at level 1 (four usable slots).
struct Shrink {
    // Becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    const char* levels;
    const char* marks;
    const char* levelsAfter;
    const char* marksAfter;
};

class ParkingLotShrinkTest : public ParkingLotSavedTest,
                             public ::testing::WithParamInterface<Shrink> {};

// Runs one row through a full build and compares the book, then the cars, with the expected
// result.
TEST_P(ParkingLotShrinkTest, CarsAboveTheUsableSlotsMoveDownOrGo) {
    const Shrink& c = GetParam();
    SaveMaps(c.levels, c.marks);
    Build();
    EXPECT_EQ(Levels(), c.levelsAfter);
    EXPECT_EQ(Marks(), c.marksAfter);
    for (const auto& [slot, level] : lot().usedParkingLot) {
        ASSERT_NE(CarOn(slot), nullptr) << "slot " << slot;
        EXPECT_EQ(CarOn(slot)->getComponent<CarDrag>()->carIndex, level);
    }
    // The loop proves that each entry has its car; equal sizes prove that no car stands outside
    // the book.
    EXPECT_EQ(ParkedCars().size(), lot().usedParkingLot.size());
}

// Cars above slot 4 are handled in order. In the first row car 4 of slot 5 takes free slot 2 and
// car 3 of slot 6 takes slot 3. With no free slot, a car must be higher than the lowest usable car
// to replace it: 5 beats the 3 on slot 1, but 5 does not beat the 5 on slot 3 and goes. In the
// fourth row car 6 replaces the 4 on slot 1, and then car 2 finds nothing lower and goes.
INSTANTIATE_TEST_SUITE_P(
    AfterMembership, ParkingLotShrinkTest,
    ::testing::Values(
        Shrink{"FirstFreeUsableSlotTakesTheCarAndItsMark", R"({"1":2,"5":4,"6":3})",
               R"({"5":true})", R"({"1":2,"2":4,"3":3})", R"({"2":true})"},
        Shrink{"NoFreeSlotTheCarReplacesTheLowerLowest", R"({"1":3,"2":6,"3":5,"4":7,"5":5})", "-1",
               R"({"1":5,"2":6,"3":5,"4":7})", "{}"},
        Shrink{"NoLowerCarTheCarGoes", R"({"1":6,"2":6,"3":5,"4":7,"6":5})", "-1",
               R"({"1":6,"2":6,"3":5,"4":7})", "{}"},
        // The lowest car of the whole book stands above the usable slots too: replacing it would
        // lose both; the lowest usable car is replaced instead.
        Shrink{"OnlyUsableCarsAreReplaced", R"({"1":4,"2":6,"3":5,"4":7,"5":6,"6":2})", "-1",
               R"({"1":6,"2":6,"3":5,"4":7})", "{}"},
        Shrink{"TheReplacedCarsMarkGoesTheMovedCarsMarkFollows",
               R"({"1":3,"2":6,"3":5,"4":7,"5":5})", R"({"1":true,"5":true})",
               R"({"1":5,"2":6,"3":5,"4":7})", R"({"1":true})"},
        Shrink{"AMarkAboveTheUsableSlotsGoesWithItsCar", R"({"1":3,"2":6,"3":5,"4":7,"5":2})",
               R"({"5":true})", R"({"1":3,"2":6,"3":5,"4":7})", "{}"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ParkingLotSavedTest, AMemberKeepsCarsAboveTheLevelsSlotsAndSkipsSlotsTheLotLacks) {
    // A member at level 1 may use six slots, but the lot has four: slot 5 comes from a restore.
    SaveMaps(R"({"5":2,"1":3,"9":4})", R"({"5":true})");
    Build(/*member=*/true);
    // Slots 2 to 4 are free, yet neither car moves down to them: the shrink is not done for a
    // member, and a car without a slot on the lot is dropped.
    EXPECT_EQ(Levels(), R"({"1":3})");
    EXPECT_EQ(Marks(), "{}");
    EXPECT_TRUE(engine::Log::contains("which the lot does not have; dropped"));
    EXPECT_TRUE(engine::Log::contains("racing mark of slot 5 has no car on the lot; dropped"));
    EXPECT_TRUE(lot().isLoadedCar);
}

TEST_F(ParkingLotSavedTest, LevelUpRebuildsTheBiggerLotFromTheBook) {
    SaveMaps(R"({"1":2,"2":3,"3":4})", R"({"2":true})");
    Build();
    lot().AddBoxCar(3);
    // Kept for a comparison of addresses only; the rebuild may destroy the object, so it must not
    // be used through this pointer.
    engine::GameObject* oldLot = lot().currentInstantiatedParking;

    // The box is taken off before the rebuild, so the new lot finds no boxed car and slot 3
    // returns as a plain one.
    lot().RemoveAllInBoxCar();
    lot().LevelUpMap(true);
    tw.stepFrames(1);
    EXPECT_TRUE(oldLot == nullptr || lot().currentInstantiatedParking != oldLot);
    EXPECT_EQ(lot().currentParking.level, 2);
    EXPECT_EQ(lot().GetParkingSlotCount(), 5);
    // The three booked cars keep slots 1 to 3, so the bigger lot of five has 4 and 5 free.
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{4, 5}));
    EXPECT_TRUE(lot().carInBoxByLotIdex.empty());
    EXPECT_EQ(Levels(), R"({"1":2,"2":3,"3":4})");
    ASSERT_EQ(ParkedCars().size(), 3u);
    EXPECT_EQ(Plate(3), "4");
    EXPECT_EQ(Plate(5), "-");
    // The racing slot comes back as its undraggable copy, the boxed one as a plain car.
    EXPECT_FALSE(CarOn(2)->getComponent<CarDrag>()->isDraggable);
    EXPECT_TRUE(CarOn(3)->getComponent<CarDrag>()->isDraggable);
    EXPECT_FALSE(CarOn(3)->getComponent<CarDrag>()->inBox);
    EXPECT_EQ(CarOn(1)->getComponentInChildren<engine::Animator>()->currentState(), "Idle");
    EXPECT_TRUE(lot().isLoadedCar);
}

TEST_F(ParkingLotSavedTest, MemberCoversStayBelowLevelIndexFive) {
    Build(/*member=*/true);
    EXPECT_EQ(
        lot().currentInstantiatedParking->getComponentsInChildren<VipParkLotController>().size(),
        2u);
    // Rebuilds the lot for the membership; below level index 5 the new lot must carry the same two
    // covers.
    lot().MemberShipMap();
    tw.stepFrames(1);
    EXPECT_EQ(
        lot().currentInstantiatedParking->getComponentsInChildren<VipParkLotController>().size(),
        2u);
}

}  // namespace
