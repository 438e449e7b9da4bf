/*
 * Checks the counters that record how many cars of each level were obtained, kept per kind of
 * race, together with a merge count shared by the main game and the space event. Each test spawns
 * a counter after the car repository, changes it through its methods or its arrays, and where
 * storage matters compares the saved text or loads it back. The current race type selects the key
 * under which counts are stored, so tests set it before they save or load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "gameplay/car_counter.h"
#include "tests/support/prefs_scene.h"

namespace {

class CarCounterTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        // The repository is spawned before any counter, because the main game's array is as long
        // as the car table.
        tw.spawn<CarRepository>("CarRepository", nullptr);
    }
    CarCounter* Spawn() { return tw.spawn<CarCounter>("CarCounter", nullptr); }
};

TEST_F(CarCounterTest, ArraysHaveTheirSizesAndOnlyValidLevelsCount) {
    CarCounter* counter = Spawn();
    ASSERT_EQ(static_cast<int>(counter->counterCentralCar.size()), CarRepository::carsLength);
    ASSERT_EQ(counter->counterSpaceCar.size(), 15u);

    // One count attempt and how far it must raise the counter: 1 for a level that counts, 0 for
    // one that is ignored.
    struct Case {
        ENUM_raceType kind;
        int level;
        int counted;
    };
    // Levels start at 1, so 1 and 15 are the outermost valid ones of the event kinds, while 0, 16
    // and -3 must be ignored without touching the array.
    const std::vector<Case> cases{
        {ENUM_raceType::space, 1, 1},
        {ENUM_raceType::space, 15, 1},
        {ENUM_raceType::space, 0, 0},
        {ENUM_raceType::space, 16, 0},
        {ENUM_raceType::thunder, 15, 1},
        {ENUM_raceType::thunder, -3, 0},
        // The main game counts nothing before level index 8 (the player is at level 1 here).
        {ENUM_raceType::central, 1, 0},
        {ENUM_raceType::central, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " level " +
                     std::to_string(c.level));
        // The rise is measured and not the total, so a row does not depend on the rows before it.
        // The read must also cope with invalid levels.
        const int before = counter->GetCountCarByIndex(c.level, c.kind);
        counter->SetCountCarByIndex(c.level, c.kind);
        EXPECT_EQ(counter->GetCountCarByIndex(c.level, c.kind), before + c.counted);
    }
    // Level 1 was counted for the space kind above, so a zero here shows that the kinds have
    // separate arrays. A kind with no array, made by the cast below, reads as zero too.
    EXPECT_EQ(counter->GetCountCarByIndex(1, ENUM_raceType::thunder), 0);
    EXPECT_EQ(counter->GetCountCarByIndex(1, static_cast<ENUM_raceType>(7)), 0);
}

TEST_F(CarCounterTest, CountsAndMergesSurviveASaveAndALoad) {
    CarCounter* counter = Spawn();
    // Index 0 stands for level 1, so these are four cars of level 1 and one of level 3.
    counter->counterCentralCar[0] = 4;
    counter->counterCentralCar[2] = 1;
    counter->SetCountDrovalen();
    counter->SetCountDrovalen();
    counter->SaveCarCounter();
    const std::string stored = UplayerPrefs::GetString(ENUM_prefsKeys::carCount);
    // Only the start is compared, because the rest of the text depends on the length of the car
    // table.
    EXPECT_EQ(stored.substr(0, 9), "[4,0,1,0,");
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::Drovalen), 2);

    // Filling the array with 9 makes the load prove that it also writes the zeros; index 1 would
    // otherwise keep its 9.
    counter->counterCentralCar.assign(counter->counterCentralCar.size(), 9);
    counter->ResetDrovalen();
    counter->LoadCarCounter();
    EXPECT_EQ(counter->counterCentralCar[0], 4);
    EXPECT_EQ(counter->counterCentralCar[1], 0);
    EXPECT_EQ(counter->counterCentralCar[2], 1);
    EXPECT_EQ(counter->drovalen, 2);
}

TEST_F(CarCounterTest, StoredTextsThatAreNoCountsReadAsZeros) {
    CarCounter* counter = Spawn();
    std::string longer = "[";
    // Sixty numbers, ten more than the table has cars: the load must keep the first fifty and
    // ignore the rest.
    for (int i = 1; i <= 60; ++i) longer += std::to_string(i) + (i < 60 ? "," : "]");
    struct Case {
        std::string text;
        int first, last;  // entries 0 and carsLength - 1 after the load
        bool logged;
    };
    // A text with any fault is refused whole, so even the valid 1 before the string \"2\" is lost.
    // A short list is no fault: [7] sets the first entry and the others become 0. An unset key
    // reads as -1 and is not logged.
    for (const Case& c :
         {Case{"-1", 0, 0, false}, Case{"[3,1", 0, 0, true}, Case{"{\"0\":3}", 0, 0, true},
          Case{"[1,\"2\"]", 0, 0, true}, Case{"[7]", 7, 0, false}, Case{longer, 1, 50, false}}) {
        SCOPED_TRACE(c.text);
        engine::Log::clear();
        // Starting from 5 shows that a refused text resets the counts and does not merely leave
        // them alone.
        counter->counterCentralCar.assign(counter->counterCentralCar.size(), 5);
        UplayerPrefs::SetString(ENUM_prefsKeys::carCount, c.text);
        counter->LoadCarCounter();
        EXPECT_EQ(counter->counterCentralCar.front(), c.first);
        EXPECT_EQ(counter->counterCentralCar.back(), c.last);
        EXPECT_EQ(engine::Log::contains("CarCounter --- stored carCount ("), c.logged);
    }
    EXPECT_EQ(counter->drovalen, 0);  // "Drovalen" absent
}

TEST_F(CarCounterTest, TheSpaceEventKeepsItsCountsUnderTheEventKeyAndSharesTheMerges) {
    GameManager::enumRaceType = ENUM_raceType::space;
    CarCounter* counter = Spawn();
    // Level 2 of the event lands at index 1 of the stored list.
    counter->SetCountCarByIndex(2, ENUM_raceType::space);
    counter->SetCountDrovalen();
    counter->SaveCarCounter();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_eventPrefsKeys::carCount_e),
              "[0,1,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    // The main game's key must stay unset, which reads as -1.
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::carCount), "-1");

    // The next event scene reads them back; the main game reads the same merge count.
    tw.world.destroy(&counter->gameObject());
    // The old counter needs this frame to go away. Spawned beside a living one, the next counter
    // would destroy itself.
    tw.stepFrames(1);
    CarCounter* next = Spawn();
    next->LoadCarCounter();
    EXPECT_EQ(next->GetCountCarByIndex(2, ENUM_raceType::space), 1);
    // Changing the race type makes the next load use the main game's key. Its counts are zero, yet
    // the merge count of 1 arrives, since both games store it under one key.
    GameManager::enumRaceType = ENUM_raceType::central;
    next->LoadCarCounter();
    EXPECT_EQ(next->drovalen, 1);
    EXPECT_EQ(next->GetCountCarByIndex(2, ENUM_raceType::central), 0);
}

TEST_F(CarCounterTest, ASecondCounterDestroysItself) {
    CarCounter* first = Spawn();
    CarCounter* second = Spawn();
    // The second object is marked for destruction while it is being spawned. The frame that
    // follows must remove it without clearing the static pointer, which still belongs to the
    // first.
    EXPECT_TRUE(second->gameObject().isDestroyed());
    tw.stepFrames(1);
    EXPECT_EQ(CarCounter::ins, first);
}

}  // namespace
