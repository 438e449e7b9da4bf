/*
 * Tests the car tables and the player's saved car progress: how rows are parsed, how unlock states
 * follow the highest unlocked level, how earning and speed boosts are applied, and how purchase
 * counts are stored and read back. The shared fixture writes JSON tables as text resources, wakes
 * an object holding the repositories so that they parse them, and then runs the start-up load.
 * Rows and the highest level live in statics, so results are read through static lookups. Tables
 * must therefore be in place before the object wakes, and preferences before the load. The last
 * groups repeat the work for the event game, which has its own preference keys and content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boosters/tycoon_booster_manager.h"
#include "core/car_discount_repository.h"
#include "core/car_repository.h"
#include "core/development_manager.h"
#include "core/game_manager.h"
#include "core/race_earning_increase_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "online/asset_bundle_new_loader.h"
#include "store/member_ship_manager.h"
#include "tests/support/test_world.h"

namespace {

// Car level n (from 1): speed 2 + 0.5 n, earning 100 n, cost 1000 n. initialSpeed is left 0 in
// the text so that a load which forgets to set it from movementSpeed shows.
std::string carsTable(int rows, float firstSpeed = 2.5f) {
    nlohmann::json table = nlohmann::json::array();
    // Index 99 matches no row of these tables, so a lookup shows whether an index came from the
    // text or from the row's position. Level 3 alone starts with a count of 5, which tells a table
    // default apart from a stored or reset zero.
    for (int n = 1; n <= rows; ++n)
        table.push_back({{"index", 99},
                         {"name", "car" + std::to_string(n)},
                         {"initialSpeed", 0.0},
                         {"movementSpeed", firstSpeed + 0.5 * (n - 1)},
                         {"initialCoinEarning", 100.0 * n},
                         {"coinEarning", 100.0 * n},
                         {"xpEarning", n},
                         {"initialCost", 1000.0 * n},
                         {"beingBoughtQuantity", n == 3 ? 5 : 0},
                         {"diamondCost", 10 * n},
                         {"hexColor", "FF8800"}});
    return table.dump();
}

// Row r: gift r + 1, button r + 1, so every lookup shows which row it read.
std::string orderTable(int rows) {
    nlohmann::json table = nlohmann::json::array();
    for (int r = 0; r < rows; ++r)
        table.push_back({{"gift", r + 1}, {"percentage", 0}, {"button", r + 1}});
    return table.dump();
}

// Makes one row per percentage in the given order. A stored step number counts these rows from 0,
// so with {10, 20, 40} step 0 is the 10 % row and step 1 the 20 % row.
std::string stepsTable(const std::vector<int>& percentages) {
    nlohmann::json table = nlohmann::json::array();
    for (int p : percentages)
        table.push_back({{"name", std::to_string(p) + "%"},
                         {"percentage", p},
                         {"hexColor", "00FF00"},
                         {"isOwned", false},
                         {"price", 10.0 * p}});
    return table.dump();
}

// Turns a state into one letter, so the states of a whole car table can be compared as one short
// string.
char letter(ENUM_itemState state) {
    switch (state) {
        case ENUM_itemState::interactable:
            return 'I';
        case ENUM_itemState::notInteractable:
            return 'N';
        case ENUM_itemState::byWatchingAd:
            return 'A';
        case ENUM_itemState::byDiamond:
            return 'D';
        case ENUM_itemState::lockedByInfo:
            return 'L';
        case ENUM_itemState::lockedUnknown:
            return 'U';
    }
    // Reached only by a value that no case names; it then shows up as a question mark in the
    // compared string instead of passing for a known state.
    return '?';
}

// The letters follow table order, so the character at position k, counted from 0, is the state of
// car level k + 1.
std::string states() {
    std::string out;
    for (const auto& car : CarRepository::cars) out += letter(car.enumItemState);
    return out;
}

// Base of all the fixtures here. It offers default tables and helpers for the steps a scene goes
// through, which a test calls in this order: putTables if other sizes are needed,
// makeRepositories, preferences and boosts, then loadSavedState.
class CarRepositoryTest : public testing::Test {
  protected:
    void SetUp() override {
        UplayerPrefs::SetPasswordAndSalt("cars-test-password", "cars-test-salt");
        // The race type and the highest level are statics that outlive a test, so they are set
        // back here; otherwise a test would start from the values the last one left.
        GameManager::enumRaceType = ENUM_raceType::central;
        CarRepository::lastFreeCar = 1;
        engine::Log::clear();
        putTables(30, 30);
        tw.resources->putText("Jsons/REPO_raceEarningIncrease", stepsTable({10, 20, 40}));
        tw.resources->putText("Jsons/REPO_carDiscount", stepsTable({5, 15, 25}));
    }
    // The event fixture switches this static to space. Putting it back keeps later tests in the
    // same process in the main game even if they never set it.
    void TearDown() override { GameManager::enumRaceType = ENUM_raceType::central; }

    // Only replaces the texts. Rows already parsed stay as they are until a repository wakes or
    // LoadTables runs again, so call this before makeRepositories.
    void putTables(int cars, int orders) {
        tw.resources->putText("Jsons/REPO_cars", carsTable(cars));
        tw.resources->putText("Jsons/REPO_carOrder", orderTable(orders));
    }

    // The repositories' scene object, woken as a scene builds it.
    CarRepository* makeRepositories(ENUM_raceType type = ENUM_raceType::central) {
        // The object is created inactive so that gameType is set and the sibling repositories are
        // attached before anything wakes. If it were active from the start, the tables would be
        // read before the chosen type was in place.
        auto* object = tw.world.createObject("Repositories", nullptr, false);
        auto* cars = object->addComponent<CarRepository>();
        cars->gameType = type;
        object->addComponent<RaceEarningIncreaseRepository>();
        object->addComponent<CarDiscountRepository>();
        object->setActive(true);
        return cars;
    }

    // The scene start's order: the earning step, then the car counts and boosts.
    void loadSavedState() {
        // Goes through the static instance, so makeRepositories must have run first.
        RaceEarningIncreaseRepository::ins->LoadLastIsOwnedearningIncreasement();
        CarRepository::LoadCarLatestCosts();
    }

    void becomeMember() { tw.spawn<MemberShipManager>("Membership", nullptr)->isMember = true; }
    void setSpeedUpgrade(int level) {
        // Reuses a manager that is already there, so a second call changes the level of the same
        // instance instead of spawning a rival one.
        auto* tycoon = TycoonBoosterManager::ins
                           ? TycoonBoosterManager::ins
                           : tw.spawn<TycoonBoosterManager>("Tycoon", nullptr);
        tycoon->allPlanesSpeedCurrentLevel = level;
    }

    TestWorld tw;
};

// One row of the unlock table: how many cars exist, which level was saved as highest, and the
// states expected after the load. The expected string has as many letters as there are cars.
struct ItemStateCase {
    const char* name;
    int cars;
    int storedLastFreeCar;  // -1: nothing stored
    std::string expected;   // one letter a car level, from level 1
};

class SetItemStateTest : public CarRepositoryTest,
                         public testing::WithParamInterface<ItemStateCase> {};

// The tables are replaced before waking and the level is stored before loading, because each is
// read at that step. Without a stored level the load falls back to level 1.
TEST_P(SetItemStateTest, StatesFollowTheHighestUnlockedLevel) {
    const auto& c = GetParam();
    putTables(c.cars, c.cars);
    makeRepositories();
    if (c.storedLastFreeCar != -1)
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, c.storedLastFreeCar);
    loadSavedState();
    EXPECT_EQ(states(), c.expected);
}

// With eight of thirty levels unlocked, reading down from level 8 gives two levels locked by info
// (8, 7), two for diamonds (6, 5), one for an ad (4) and coins below that. Up to level 5 of a
// longer table, level 1 is for coins, levels 2 and 3 are for diamonds and the rest are locked by
// info. Once the last car is unlocked the locked pair drops out: level 5 of 5 gives IIADD.
// GoogleTest builds test names from the name field, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, SetItemStateTest,
    testing::Values(ItemStateCase{"FirstStart", 30, -1, "I" + std::string(29, 'U')},
                    ItemStateCase{"L2", 30, 2, "ID" + std::string(28, 'U')},
                    ItemStateCase{"L4", 30, 4, "IDDL" + std::string(26, 'U')},
                    ItemStateCase{"L5", 30, 5, "IDDLL" + std::string(25, 'U')},
                    ItemStateCase{"L6LevelTwoSoldForCoins", 30, 6, "IIDDLL" + std::string(24, 'U')},
                    ItemStateCase{"L8Of30", 30, 8, "IIIADDLL" + std::string(22, 'U')},
                    ItemStateCase{"LastCarOf30", 30, 30, std::string(27, 'I') + "ADD"},
                    ItemStateCase{"LastCarOf5", 5, 5, "IIADD"},
                    ItemStateCase{"FewRowsStillUseTheLowRules", 3, 3, "IDD"},
                    ItemStateCase{"StoredLevelPastTheTableIsClamped", 30, 99,
                                  std::string(27, 'I') + "ADD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Levels count from 1 but the index field counts from 0, so level 3 has index 2 although its text
// says 99. The views are built from the row's position, and initialSpeed is taken from
// movementSpeed because the text holds 0.
TEST_F(CarRepositoryTest, RowsAreNumberedByPositionWithShippedViewPaths) {
    makeRepositories();
    ASSERT_EQ(CarRepository::carsLength, 30);
    const auto car = CarRepository::GetCarByIndex(3);
    EXPECT_EQ(car.index, 2);
    EXPECT_EQ(car.name, "car3");
    EXPECT_FLOAT_EQ(car.initialSpeed, car.movementSpeed);
    EXPECT_EQ(car.topDownView, "Prefabs/Cars/car3/topDown");
    EXPECT_EQ(car.isometricView, "Prefabs/Cars/car3/isometric");
}

// Out of range means back to the first car, not the nearest one: level 31 of 30 gives car1, not
// car30. The lookup of level 30 checks that the upper bound itself still counts as inside.
TEST_F(CarRepositoryTest, LevelsOutsideTheTableGiveCarLevelOne) {
    makeRepositories();
    for (int level : {0, -4, 31, 1000}) {
        SCOPED_TRACE(level);
        const auto car = CarRepository::GetCarByIndex(level);
        EXPECT_EQ(car.index, 0);
        EXPECT_EQ(car.name, "car1");
    }
    EXPECT_EQ(CarRepository::GetCarByIndex(30).name, "car30");
}

// A car without an order row could not give a gift or a button car, so the highest level is the
// smaller of the two row counts: 10 cars and 6 order rows give 6. The mismatch is logged.
TEST_F(CarRepositoryTest, LastFreeCarStaysWithinTheShorterTable) {
    putTables(10, 6);
    makeRepositories();
    EXPECT_TRUE(engine::Log::contains("has 6 rows for 10 cars"));
    EXPECT_EQ(CarRepository::HighestCarLevel(), 6);

    // Pairs of the level asked for and the level kept. Values are clamped to 1 through 6, so 9
    // becomes 6, and 0 and -3 both become 1.
    for (const auto& [set, expected] :
         std::vector<std::pair<int, int>>{{9, 6}, {0, 1}, {-3, 1}, {4, 4}}) {
        CarRepository::SetLastFreeCar(set);
        EXPECT_EQ(CarRepository::lastFreeCar, expected) << "set " << set;
    }
    // The show-room grant writes the static directly; lookups still stay inside the tables.
    CarRepository::lastFreeCar = 50;
    EXPECT_EQ(CarRepository::GetGift().gift, 6);
    EXPECT_EQ(CarRepository::GetButtonCar().name, "car6");
    EXPECT_EQ(CarRepository::GetVideoButtonCar().name, "car5");
    CarRepository::SetItemState();
    // The states are worked out for level 6 and not for the 50 in the static. Levels 7 to 10 have
    // car rows but no order rows, so they remain unknown.
    EXPECT_EQ(states(), "IIDDLLUUUU");
}

// The button car comes from the order row of the highest level and the video car from the row
// before it. At level 1 there is no row before, so both give car 1.
TEST_F(CarRepositoryTest, ButtonAndVideoButtonReadTheOrderRowsBelowTheHighestCar) {
    makeRepositories();
    struct Case {
        int lastFreeCar, button, video;
    };
    for (const auto& c : std::vector<Case>{{1, 1, 1}, {2, 2, 1}, {8, 8, 7}, {30, 30, 29}}) {
        SCOPED_TRACE(c.lastFreeCar);
        CarRepository::SetLastFreeCar(c.lastFreeCar);
        EXPECT_EQ(CarRepository::GetButtonCar().index + 1, c.button);
        EXPECT_EQ(CarRepository::GetVideoButtonCar().index + 1, c.video);
        EXPECT_EQ(CarRepository::GetGift().gift, c.lastFreeCar);
    }
}

TEST_F(CarRepositoryTest, LastByDiamondCarIsTheHighestDiamondRowOrAnEmptyOne) {
    makeRepositories();
    CarRepository::SetLastFreeCar(8);
    CarRepository::SetItemState();
    // Level 8 gives the states IIIADDLL at the start of the table, which puts diamonds on levels 5
    // and 6; the higher one is returned.
    EXPECT_EQ(CarRepository::GetLastByDiamondCar().index + 1, 6);

    // With only level 1 unlocked no car is sold for diamonds. The result is then a row with index
    // -1, an empty name and no earning, so callers must check the index before using it.
    CarRepository::SetLastFreeCar(1);
    CarRepository::SetItemState();
    const auto none = CarRepository::GetLastByDiamondCar();
    EXPECT_EQ(none.index, -1);
    EXPECT_TRUE(none.name.empty());
    EXPECT_EQ(none.coinEarning, 0);
}

// The boosted earning is always worked out from initialCoinEarning, which stays at the table's
// value. Car 1 goes from 110 with the 10 % step to 120 with the 20 % step; multiplying the boosted
// value again would give 132.
TEST_F(CarRepositoryTest, EarningStepOwnedAtLoadAndABoughtStepAreNotCompounded) {
    makeRepositories();
    UplayerPrefs::SetInt(ENUM_prefsKeys::EarningIncrease, 0);  // the 10 % step
    UplayerPrefs::SetString(ENUM_prefsKeys::carBeingBaughtQuantity, "[0]");
    loadSavedState();
    EXPECT_DOUBLE_EQ(CarRepository::GetCarByIndex(1).coinEarning, 110);

    // OwnItem updates the car rows at once, so no second load is needed before reading them.
    RaceEarningIncreaseRepository::ins->OwnItem(ENUM_raceEarningPercentages::i_10);  // 20 %
    EXPECT_DOUBLE_EQ(CarRepository::GetCarByIndex(1).coinEarning, 120);
    EXPECT_DOUBLE_EQ(CarRepository::GetCarByIndex(4).coinEarning, 480);
    EXPECT_DOUBLE_EQ(CarRepository::GetCarByIndex(4).initialCoinEarning, 400);
}

// No purchase counts are stored here. The earning and speed boosts must still reach the rows, so
// the load may not stop early when it finds no counts.
TEST_F(CarRepositoryTest, BoostsApplyAtLoadWithoutStoredCounts) {
    makeRepositories();
    UplayerPrefs::SetInt(ENUM_prefsKeys::EarningIncrease, 0);
    setSpeedUpgrade(2);
    loadSavedState();
    EXPECT_DOUBLE_EQ(CarRepository::GetCarByIndex(1).coinEarning, 110);
    EXPECT_NEAR(CarRepository::GetCarByIndex(1).movementSpeed, 2.5 * 1.06, 1e-5);
}

// Expected speed factors for one kind of player. Each speed upgrade level adds 3 percentage
// points, so level 2 gives 1.06, and membership multiplies the result by 1.5.
struct SpeedCase {
    const char* name;
    bool member;
    int upgradeLevel;
    double atLoad;         // factor on the table speed after LoadCarLatestCosts
    double afterPurchase;  // factor after UpdateCarsSpeed (buying level upgradeLevel + 1)
};

class CarSpeedTest : public CarRepositoryTest, public testing::WithParamInterface<SpeedCase> {};

// Membership and the upgrade level are set before the load, since the load is what applies them to
// the rows.
TEST_P(CarSpeedTest, MembershipAndSpeedUpgradeMultiply) {
    const auto& c = GetParam();
    makeRepositories();
    if (c.member) becomeMember();
    setSpeedUpgrade(c.upgradeLevel);
    UplayerPrefs::SetString(ENUM_prefsKeys::carBeingBaughtQuantity, "[1,2]");
    loadSavedState();
    // Level 1 has a stored count and level 7 lies past the end of the two stored counts; both must
    // get the boosts. initialSpeed has to stay at the table speed, as it is the base for later
    // recalculations.
    for (int level : {1, 7}) {
        const double table = 2.5 + 0.5 * (level - 1);
        EXPECT_NEAR(CarRepository::GetCarByIndex(level).movementSpeed, table * c.atLoad, 1e-4);
        EXPECT_FLOAT_EQ(CarRepository::GetCarByIndex(level).initialSpeed,
                        static_cast<float>(table));
    }
    // The manager still holds the old level at this point, and UpdateCarsSpeed works with the next
    // one. The factor is rebuilt from the base speed: going from level 2 to 3 gives 1.09, where
    // multiplying 1.06 by 1.03 would give 1.0918.
    CarRepository::UpdateCarsSpeed();
    EXPECT_NEAR(CarRepository::GetCarByIndex(7).movementSpeed, 5.5 * c.afterPurchase, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Players, CarSpeedTest,
    testing::Values(SpeedCase{"NoUpgrade", false, 0, 1.0, 1.03},
                    SpeedCase{"UpgradeLevel2", false, 2, 1.06, 1.09},
                    SpeedCase{"MemberWithUpgradeLevel2", true, 2, 1.06 * 1.5, 1.09 * 1.5},
                    SpeedCase{"MemberWithoutUpgrade", true, 0, 1.5, 1.03 * 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a membership that begins after the load, when the rows already hold their running speeds:
// 2.5 becomes 3.75 without a reload.
TEST_F(CarRepositoryTest, MembershipStartRaisesEverySpeedByHalf) {
    makeRepositories();
    loadSavedState();
    CarRepository::MemberShipCarsSpeed();
    EXPECT_FLOAT_EQ(CarRepository::GetCarByIndex(1).movementSpeed, 3.75f);
}

// Start-up work can run more than once in a process, so neither a second load nor a new parse may
// stack boosts on rows that already carry them.
TEST_F(CarRepositoryTest, ReloadingAndReparsingGiveTheSameRows) {
    auto* repository = makeRepositories();
    becomeMember();
    setSpeedUpgrade(3);
    UplayerPrefs::SetInt(ENUM_prefsKeys::EarningIncrease, 1);
    UplayerPrefs::SetString(ENUM_prefsKeys::carBeingBaughtQuantity, "[4,0,2]");
    loadSavedState();
    const auto first = CarRepository::GetCarByIndex(5);
    EXPECT_EQ(CarRepository::GetCarByIndex(1).beingBoughtQuantity, 4);

    const auto expectSameAsFirst = [&](const char* after) {
        SCOPED_TRACE(after);
        const auto again = CarRepository::GetCarByIndex(5);
        EXPECT_FLOAT_EQ(again.movementSpeed, first.movementSpeed);
        EXPECT_DOUBLE_EQ(again.coinEarning, first.coinEarning);
        EXPECT_FLOAT_EQ(again.initialSpeed, first.initialSpeed);
    };
    loadSavedState();
    expectSameAsFirst("a second load on the same parse");
    repository->LoadTables();
    loadSavedState();
    expectSameAsFirst("a new parse and its load");
    // Car 5 has a table speed of 4.5, and 4.5 x 1.09 x 1.5 is about 7.36. Stacking the boosts in a
    // second load would give about 12.03, so the comparisons above would fail.
    EXPECT_NEAR(first.movementSpeed, 4.5 * 1.09 * 1.5, 1e-4);
    EXPECT_DOUBLE_EQ(first.coinEarning, 500 * 1.2);
}

// One stored text, the counts expected from it, and whether the load should log a complaint.
struct CountsCase {
    const char* name;
    std::string stored;       // "-1": nothing stored
    std::vector<int> counts;  // the first five levels' counts after the load
    bool logged;
};

class PurchaseCountsTest : public CarRepositoryTest,
                           public testing::WithParamInterface<CountsCase> {};

// Stored counts replace the table's counts by position and leave rows beyond the stored list
// alone. A text that cannot be used is logged and leaves the table's counts in place.
TEST_P(PurchaseCountsTest, StoredCountsOverlayTheTable) {
    const auto& c = GetParam();
    putTables(5, 5);
    makeRepositories();
    if (c.stored != "-1") UplayerPrefs::SetString(ENUM_prefsKeys::carBeingBaughtQuantity, c.stored);
    loadSavedState();
    std::vector<int> counts;
    for (const auto& car : CarRepository::cars) counts.push_back(car.beingBoughtQuantity);
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(engine::Log::contains("CarRepository --- stored carBeingBaughtQuantity ("), c.logged);
}

// In the case with two stored counts, car 3 keeps its table count of 5. Extra stored counts are
// dropped without a log entry. In the last case the first entry is a valid 1, yet car 1 stays at
// 0: the list is taken as a whole or not at all.
INSTANTIATE_TEST_SUITE_P(
    Stored, PurchaseCountsTest,
    testing::Values(CountsCase{"Absent", "-1", {0, 0, 5, 0, 0}, false},
                    CountsCase{"Shorter", "[3,1]", {3, 1, 5, 0, 0}, false},
                    CountsCase{"Longer", "[1,2,3,4,5,6,7]", {1, 2, 3, 4, 5}, false},
                    CountsCase{"NotJson", "3,1,0", {0, 0, 5, 0, 0}, true},
                    CountsCase{"NotIntegers", "[1,\"two\"]", {0, 0, 5, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The saved text is a plain JSON list without spaces. Three purchases of car 1 and one of car 2
// give 3 and 1, and car 3 is saved with its table count of 5 although nobody bought it.
TEST_F(CarRepositoryTest, SaveWritesCompactCountsAndReadsBackInTheEventTwins) {
    putTables(3, 3);
    makeRepositories();
    loadSavedState();
    CarRepository::AddToBeingBought(1);
    CarRepository::AddToBeingBought(1);
    CarRepository::AddToBeingBought(1);
    CarRepository::AddToBeingBought(2);
    CarRepository::AddToBeingBought(4);  // past the table: ignored
    CarRepository::SetLastFreeCar(2);
    CarRepository::SaveCarLatestCosts();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::carBeingBaughtQuantity), "[3,1,5]");
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastFreeCar), 2);
    EXPECT_TRUE(engine::Log::contains("car level 4 is outside the car table"));

    // The event game keeps its own counts: main values do not leak into it.
    GameManager::enumRaceType = ENUM_raceType::space;
    // With nothing stored under the event keys, this load must put the rows back to the table's
    // counts. Otherwise the main game's 3 and 1, still held in the shared static rows, would be
    // saved as event progress.
    CarRepository::LoadCarLatestCosts();
    EXPECT_EQ(CarRepository::lastFreeCar, 1);
    EXPECT_EQ(CarRepository::GetCarByIndex(1).beingBoughtQuantity, 0);
    CarRepository::AddToBeingBought(3);
    CarRepository::SaveCarLatestCosts();
    // Car 3 starts again from the table's 5 and gains one purchase, which makes 6. The main game's
    // text is read as well to show that an event save leaves it alone.
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_eventPrefsKeys::carBeingBaughtQuantity_e), "[0,0,6]");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::carBeingBaughtQuantity), "[3,1,5]");
}

// Between the parse of the tables and the start-up load (or in a scene whose load never found
// the repository) the rows hold the table's defaults: a save then must not write them over the
// player's progress. Once loaded, the progress is saved again.
TEST_F(CarRepositoryTest, ASaveBeforeTheProgressIsLoadedKeepsTheStoredProgress) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 7);
    UplayerPrefs::SetString(ENUM_prefsKeys::carBeingBaughtQuantity, "[4,3,2]");
    makeRepositories();
    CarRepository::SaveCarLatestCosts();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastFreeCar), 7);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::carBeingBaughtQuantity), "[4,3,2]");
    EXPECT_TRUE(engine::Log::contains("the stored car progress is not loaded yet"));

    // After the load a save goes through: the stored 4 of car 1 plus one purchase is 5, and the
    // highest level stays 7.
    loadSavedState();
    CarRepository::AddToBeingBought(1);
    CarRepository::SaveCarLatestCosts();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastFreeCar), 7);
    EXPECT_EQ(nlohmann::json::parse(UplayerPrefs::GetString(ENUM_prefsKeys::carBeingBaughtQuantity))[0], 5);
}

// A text under a key that should hold a whole number counts as nothing stored, so the level falls
// back to 1 and the bad value is logged.
TEST_F(CarRepositoryTest, StoredLevelThatIsNoNumberReadsAsAbsent) {
    makeRepositories();
    UplayerPrefs::SetString(ENUM_prefsKeys::LastFreeCar, "eight");
    loadSavedState();
    EXPECT_EQ(CarRepository::lastFreeCar, 1);
    EXPECT_TRUE(engine::Log::contains("\"eight\") is not a whole number"));
}

TEST_F(CarRepositoryTest, MissingOrUnreadableTablesAreLoggedAndLookupsStaySafe) {
    // The text breaks off inside the array, so it exists but does not parse. This is a different
    // case from the order table below, whose path leads to no text.
    tw.resources->putText("Jsons/REPO_cars", "[{\"name\": \"broken\"");
    auto* repository = makeRepositories();
    // The path is changed after waking, so LoadTables has to run again before the new path has an
    // effect.
    repository->carOrderAssetsUrl = "Jsons/NoSuchTable";
    repository->LoadTables();
    EXPECT_TRUE(engine::Log::contains("table \"Jsons/REPO_cars\" is unreadable"));
    EXPECT_TRUE(engine::Log::contains("table \"Jsons/NoSuchTable\" is missing"));
    EXPECT_EQ(CarRepository::carsLength, 0);

    UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 12);
    UplayerPrefs::SetString(ENUM_prefsKeys::carBeingBaughtQuantity, "[4,2]");
    // The load cannot keep the stored level 12 when there are no cars, so the highest level
    // becomes 1. Car lookups have no first row to fall back on and return a row with index -1.
    loadSavedState();
    EXPECT_EQ(CarRepository::lastFreeCar, 1);
    EXPECT_EQ(CarRepository::GetCarByIndex(1).index, -1);
    EXPECT_EQ(CarRepository::GetButtonCar().index, -1);
    EXPECT_EQ(CarRepository::GetVideoButtonCar().index, -1);
    EXPECT_EQ(CarRepository::GetGift().gift, 1);
    // These three calls must cope with an empty car list. The save in particular must leave the
    // store alone, since an empty list and level 1 would replace real progress.
    CarRepository::AddToBeingBought(1);
    CarRepository::UpdateCarsSpeed();
    CarRepository::SaveCarLatestCosts();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::carBeingBaughtQuantity), "[4,2]")
        << "a scene without car data must not wipe the stored progress";
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastFreeCar), 12);
}

// Runs the same set-up in the event game. The base SetUp must come first because it sets the race
// type back to central.
class EventCarRepositoryTest : public CarRepositoryTest {
  protected:
    void SetUp() override {
        CarRepositoryTest::SetUp();
        GameManager::enumRaceType = ENUM_raceType::space;
    }
};

// Downloaded event tables take the place of the shipped ones and are found under the resource path
// in lower case. Their cars start at speed 7, so a value of 2.5 would mean that the shipped table
// was read.
TEST_F(EventCarRepositoryTest, EventContentTablesAndViewsByLowerCasedPath) {
    auto* content = tw.spawn<AssetBundleNewLoader>("EventContent", nullptr);
    nlohmann::json cars = nlohmann::json::parse(carsTable(3, 7.0f));
    // Makes the base speed differ from the running speed of 7, so the checks can tell which of the
    // two ended up in initialSpeed.
    cars[0]["initialSpeed"] = 6.0;
    content->Repositories["jsons/repo_cars"] = cars.dump();
    content->Repositories["jsons/repo_carorder"] = orderTable(3);
    // Views are matched to cars by position. Two views for three cars leave the third car with an
    // empty path and a log entry, and the table itself still loads.
    content->TopDown = {"Event/m1/top", "Event/m2/top"};
    content->Isometric = {"Event/m1/iso", "Event/m2/iso"};
    makeRepositories(ENUM_raceType::space);
    loadSavedState();

    ASSERT_EQ(CarRepository::carsLength, 3);
    const auto first = CarRepository::GetCarByIndex(1);
    EXPECT_FLOAT_EQ(first.movementSpeed, 7.0f);
    EXPECT_FLOAT_EQ(first.initialSpeed, 6.0f) << "a first entry keeps the table's own base speed";
    EXPECT_EQ(first.topDownView, "Event/m1/top");
    EXPECT_EQ(CarRepository::GetCarByIndex(2).isometricView, "Event/m2/iso");
    EXPECT_TRUE(CarRepository::GetCarByIndex(3).topDownView.empty());
    EXPECT_TRUE(engine::Log::contains("views for fewer cars than the 3"));

    // Once the event game has stored its counts, the running speed is the base of the boosts.
    UplayerPrefs::SetString(ENUM_eventPrefsKeys::carBeingBaughtQuantity_e, "[1,0,0]");
    loadSavedState();
    EXPECT_FLOAT_EQ(CarRepository::GetCarByIndex(1).initialSpeed, 7.0f);
    EXPECT_EQ(CarRepository::GetCarByIndex(1).beingBoughtQuantity, 1);
}

// Both values of the parameter expect the same result: with or without the test switch, the event
// scene runs on the shipped tables.
class EventShippedTablesTest : public EventCarRepositoryTest,
                               public testing::WithParamInterface<bool> {};

// The event scene before any download, and the test switch that runs it on the shipped data.
TEST_P(EventShippedTablesTest, ShippedTablesWithMotorViews) {
    if (GetParam()) tw.spawn<DevelopmentManager>("Development", nullptr)->EventGameTest = true;
    // The content loader exists but holds no tables, so the repository has to fall back to the
    // text resources. The view paths then use the motor folders instead of the car folders.
    tw.spawn<AssetBundleNewLoader>("EventContent", nullptr);
    makeRepositories(ENUM_raceType::space);
    ASSERT_EQ(CarRepository::carsLength, 30);
    EXPECT_EQ(CarRepository::GetCarByIndex(2).topDownView, "Prefabs/Motors/motor2/topDown");
    EXPECT_EQ(CarRepository::GetCarByIndex(2).isometricView, "Prefabs/Motors/motor2/isometric");
    EXPECT_FLOAT_EQ(CarRepository::GetCarByIndex(2).movementSpeed, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(TestSwitch, EventShippedTablesTest, testing::Bool());

}  // namespace
