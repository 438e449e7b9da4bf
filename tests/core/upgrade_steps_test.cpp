/*
 * Checks how the car discount and race earning tables track bought steps, and how speed chests are
 * looked up by car level. A test puts its table text in place, builds the repositories, then
 * loads, buys or saves steps through UplayerPrefs. What is stored is one number, the position of
 * the last owned step counted from 0, with -1 for none; loading turns it back into owned flags on
 * the rows. The kind of scene decides which tables are read and which key is used, so it has to be
 * set before those calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/car_discount_repository.h"
#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/race_earning_increase_repository.h"
#include "core/speed_reward_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "online/asset_bundle_new_loader.h"
#include "tests/support/test_world.h"

namespace {

// Steps with percentages 5, 10, 15, ...; `ownedInText` marks rows owned in the text itself.
std::string stepsTable(int rows, std::vector<int> ownedInText = {}) {
    nlohmann::json table = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        const bool owned =
            std::find(ownedInText.begin(), ownedInText.end(), i) != ownedInText.end();
        // The indexes start at 40 on purpose: a row that reports its position instead proves that
        // the load renumbered it.
        table.push_back({{"index", 40 + i},
                         {"name", "step" + std::to_string(i)},
                         {"percentage", 5 * (i + 1)},
                         {"hexColor", "112233"},
                         {"isOwned", owned},
                         {"price", 100.0 * (i + 1)}});
    }
    return table.dump();
}

std::vector<bool> ownedFlags(const std::vector<STRUCT_shopItemProps>& rows) {
    std::vector<bool> flags;
    for (const auto& row : rows) flags.push_back(row.isOwned);
    return flags;
}

class UpgradeStepsTest : public testing::Test {
  protected:
    void SetUp() override {
        UplayerPrefs::SetPasswordAndSalt("steps-test-password", "steps-test-salt");
        GameManager::enumRaceType = ENUM_raceType::central;
        engine::Log::clear();
        tw.resources->putText("Jsons/REPO_carDiscount", stepsTable(10));
        tw.resources->putText("Jsons/REPO_raceEarningIncrease", stepsTable(10));
        tw.resources->putText("Jsons/REPO_cars", R"([{"name":"a","movementSpeed":2,
            "initialCoinEarning":100,"coinEarning":100}])");
        tw.resources->putText("Jsons/REPO_carOrder", R"([{"gift":1,"percentage":0,"button":1}])");
    }
    void TearDown() override { GameManager::enumRaceType = ENUM_raceType::central; }

    // Call this after a test has replaced any table text, because activating the object loads the
    // tables. The object is created inactive so that gameType is already set when the step tables
    // look for their scene's text.
    void makeRepositories(ENUM_raceType type = ENUM_raceType::central) {
        auto* object = tw.world.createObject("Repositories", nullptr, false);
        object->addComponent<CarRepository>()->gameType = type;
        discounts = object->addComponent<CarDiscountRepository>();
        earnings = object->addComponent<RaceEarningIncreaseRepository>();
        object->setActive(true);
    }

    TestWorld tw;
    // Both stay null until makeRepositories runs, and point to components of an object in tw.
    CarDiscountRepository* discounts = nullptr;
    RaceEarningIncreaseRepository* earnings = nullptr;
};

TEST_F(UpgradeStepsTest, StoredStepOwnsEveryStepUpToIt) {
    makeRepositories();
    UplayerPrefs::SetInt(ENUM_prefsKeys::carDiscountLastIndex, 2);
    discounts->LoadLastIsOwnedCarDiscount();
    // The enumerator's value is a row position and its name need not match the test table's
    // percentage: position 2 is i_25, while row 2 here holds 5 * 3 = 15.
    EXPECT_EQ(discounts->GetLastIsOwnedIndex(), ENUM_carDiscount::i_25);
    EXPECT_EQ(
        ownedFlags(discounts->GetAllItems()),
        (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
    const auto current = discounts->GetCurrenItem();
    EXPECT_EQ(current.index, 2);
    EXPECT_EQ(current.percentage, 15);
    EXPECT_EQ(discounts->GetItemByIndex(7).index, 7) << "rows are numbered by position";
}

TEST_F(UpgradeStepsTest, NothingBoughtGivesEachTablesEmptyRow) {
    makeRepositories();
    discounts->LoadLastIsOwnedCarDiscount();
    earnings->LoadLastIsOwnedearningIncreasement();
    EXPECT_EQ(discounts->GetLastIsOwnedIndex(), ENUM_carDiscount::i_0);
    // The two empty rows differ: the discount one has index 0, the same as the real first step, so
    // only its percentage of 0 tells them apart. The earning one has index -1.
    EXPECT_EQ(discounts->GetCurrenItem().index, 0);
    EXPECT_EQ(discounts->GetCurrenItem().percentage, 0);
    EXPECT_EQ(earnings->GetLastIsOwnedIndex(), ENUM_raceEarningPercentages::i_0);
    EXPECT_EQ(earnings->GetCurrenItem().index, -1);
    EXPECT_EQ(earnings->GetCurrenItem().percentage, 0);
    EXPECT_TRUE(earnings->GetCurrenItem().name.empty());
}

TEST_F(UpgradeStepsTest, BuyingAnOwnedStepThrowsTheTablesErrorAndChangesNothing) {
    makeRepositories();
    discounts->OwnItem(ENUM_carDiscount::i_5);
    discounts->OwnItem(ENUM_carDiscount::i_15);
    earnings->OwnItem(ENUM_raceEarningPercentages::i_5);
    // Taken after two purchases, so buying i_5 again could go wrong in two ways: by changing a
    // flag, or by moving the last step back from i_15 to i_5.
    const auto discountFlags = ownedFlags(discounts->items());

    try {
        discounts->OwnItem(ENUM_carDiscount::i_5);
        ADD_FAILURE() << "an owned discount was bought again";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "CUSTOM ERROR! cant buy discount that was bought before!");
    }
    try {
        earnings->OwnItem(ENUM_raceEarningPercentages::i_5);
        ADD_FAILURE() << "an owned earning step was bought again";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "CUSTOM ERROR! cant buy increasement that was bought before!");
    }
    EXPECT_EQ(discounts->GetLastIsOwnedIndex(), ENUM_carDiscount::i_15);
    EXPECT_EQ(ownedFlags(discounts->items()), discountFlags);
    EXPECT_EQ(earnings->GetLastIsOwnedIndex(), ENUM_raceEarningPercentages::i_5);
}

TEST_F(UpgradeStepsTest, PurchasesPersistUnderTheSceneKindsKeys) {
    makeRepositories();
    discounts->OwnItem(ENUM_carDiscount::i_5);
    earnings->OwnItem(ENUM_raceEarningPercentages::i_5);
    earnings->OwnItem(ENUM_raceEarningPercentages::i_10);
    discounts->SaveLastIsOwnedCarDiscount();
    earnings->SaveLastIsOwnedEarningIncreasement();
    // The first step is stored as 0 and the second as 1. The event key still reads -1 because the
    // save in the main game leaves it alone.
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::carDiscountLastIndex), 0);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::EarningIncrease), 1);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_eventPrefsKeys::EarningIncrease_e), -1);
    // The car starts at 100 coins, so the latest step alone gives 110; adding both steps up would
    // give 115.
    EXPECT_DOUBLE_EQ(CarRepository::GetCarByIndex(1).coinEarning, 110) << "10 %, not 5 % + 10 %";

    // The same repository now saves its step 1 under the event key, because the key follows
    // GameManager::enumRaceType at the time of the save.
    GameManager::enumRaceType = ENUM_raceType::thunder;
    earnings->SaveLastIsOwnedEarningIncreasement();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_eventPrefsKeys::EarningIncrease_e), 1);
}

// The stored value is text so that a case can hold something that is not a number; an expected
// value of -1 means no step is owned.
struct StoredStepCase {
    const char* name;
    std::string stored;
    int expected;
    const char* logged;  // a fragment the log must hold, or empty
};

class StoredStepTest : public UpgradeStepsTest,
                       public testing::WithParamInterface<StoredStepCase> {};

TEST_P(StoredStepTest, StoredStepIsClampedToTheTable) {
    const auto& c = GetParam();
    makeRepositories();
    UplayerPrefs::SetString(ENUM_prefsKeys::EarningIncrease, c.stored);
    earnings->LoadLastIsOwnedearningIncreasement();
    EXPECT_EQ(static_cast<int>(earnings->GetLastIsOwnedIndex()), c.expected);
    EXPECT_EQ(earnings->GetCurrenItem().index, c.expected);
    if (*c.logged) {
        EXPECT_TRUE(engine::Log::contains(c.logged)) << c.logged;
    }
}

// With 10 steps the valid range is -1 to 9, so 15 is lowered to 9 and -5 raised to -1. Text that
// is not a number counts as nothing bought. Each correction must also be logged.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredStepTest,
    testing::Values(StoredStepCase{"Inside", "4", 4, ""},
                    StoredStepCase{"PastTheLastStep", "15", 9, "step 15 is outside the 10 steps"},
                    StoredStepCase{"BelowNone", "-5", -1, "step -5 is outside"},
                    StoredStepCase{"NoNumber", "lots", -1, "\"lots\") is not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeStepsTest, StepsOutsideTheTableAreRefusedSoftly) {
    makeRepositories();
    // Unlike buying an owned step, buying one outside the table does not throw: it is logged and
    // the last step stays at none.
    earnings->OwnItem(static_cast<ENUM_raceEarningPercentages>(12));
    EXPECT_EQ(earnings->GetLastIsOwnedIndex(), ENUM_raceEarningPercentages::i_0);
    EXPECT_TRUE(engine::Log::contains("step 12 is not one of the 10 steps; nothing bought"));
    // Position 10 is one past the last row. It and -1 give an empty row rather than the nearest
    // step.
    EXPECT_EQ(discounts->GetItemByIndex(10).index, -1);
    EXPECT_EQ(discounts->GetItemByIndex(-1).percentage, 0);
}

TEST_F(UpgradeStepsTest, RestoringAgainNeverClearsAFlag) {
    tw.resources->putText("Jsons/REPO_carDiscount", stepsTable(10, {6}));
    makeRepositories();
    UplayerPrefs::SetInt(ENUM_prefsKeys::carDiscountLastIndex, 1);
    discounts->LoadLastIsOwnedCarDiscount();
    // This purchase is not saved, so the second load still reads 1. The last step goes back to
    // i_15, yet row 2 keeps the flag set here. Row 6 keeps the flag from its text and never counts
    // as the last step.
    discounts->OwnItem(ENUM_carDiscount::i_25);
    discounts->LoadLastIsOwnedCarDiscount();
    EXPECT_EQ(
        ownedFlags(discounts->items()),
        (std::vector<bool>{true, true, true, false, false, false, true, false, false, false}));
    EXPECT_EQ(discounts->GetLastIsOwnedIndex(), ENUM_carDiscount::i_15);
}

TEST_F(UpgradeStepsTest, EventSceneReadsTheEventContentsSteps) {
    GameManager::enumRaceType = ENUM_raceType::space;
    auto* content = tw.spawn<AssetBundleNewLoader>("EventContent", nullptr);
    // The row counts, 4 and 3, differ from the 10 rows of the main tables, so the sizes below show
    // which text was read.
    content->Repositories["jsons/repo_cardiscount"] = stepsTable(4);
    content->Repositories["jsons/repo_raceearningincrease"] = stepsTable(3);
    makeRepositories(ENUM_raceType::space);
    EXPECT_EQ(discounts->GetAllItems().size(), 4u);
    EXPECT_EQ(earnings->GetAllItems().size(), 3u);

    // Position 3 exists in the 4-row event table, so the result of none comes from the kind of
    // scene and not from clamping.
    UplayerPrefs::SetInt(ENUM_prefsKeys::carDiscountLastIndex, 3);
    discounts->LoadLastIsOwnedCarDiscount();
    EXPECT_EQ(discounts->GetLastIsOwnedIndex(), ENUM_carDiscount::i_0)
        << "a main-game purchase does not carry into the event game";
}

TEST_F(UpgradeStepsTest, AMissingStepTableKeepsTheStoredPurchase) {
    tw.resources->putText("Jsons/REPO_raceEarningIncrease", "not a table");
    makeRepositories();
    EXPECT_TRUE(engine::Log::contains("table \"Jsons/REPO_raceEarningIncrease\" is unreadable"));
    // With no rows to clamp to, 4 reads as nothing bought. Saving that state must not write -1
    // over the stored 4, or one unreadable table would cost the player the purchase.
    UplayerPrefs::SetInt(ENUM_prefsKeys::EarningIncrease, 4);
    earnings->LoadLastIsOwnedearningIncreasement();
    EXPECT_EQ(earnings->GetCurrenItem().index, -1);
    EXPECT_EQ(earnings->GetCurrenItem().percentage, 0);
    earnings->SaveLastIsOwnedEarningIncreasement();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::EarningIncrease), 4);
}

TEST_F(UpgradeStepsTest, SpeedChestsByCarLevelStayInsideTheTable) {
    tw.resources->putText("Jsons/REPO_speedReward",
                          R"([{"first_gift":1,"second_gift":2,"third_gift":3},
                              {"first_gift":10,"second_gift":20,"third_gift":30}])");
    auto* chests = tw.spawn<SpeedRewardRepository>("Chests", nullptr);
    // Car levels count from 1, so level 2 reads the second row. Level 9 is past the table and
    // takes the last row, and level 0 takes the first.
    EXPECT_DOUBLE_EQ(chests->GetGiftByCarIndex(2).third_gift, 30);
    EXPECT_DOUBLE_EQ(chests->GetGiftByCarIndex(1).first_gift, 1);
    EXPECT_DOUBLE_EQ(chests->GetGiftByCarIndex(9).second_gift, 20);
    EXPECT_TRUE(engine::Log::contains("car level 9 has no speed chests; using car level 2's"));
    EXPECT_DOUBLE_EQ(chests->GetGiftByCarIndex(0).first_gift, 1);

    chests->gift.clear();
    // An empty table has no nearest row, so the gifts come back as 0.
    EXPECT_DOUBLE_EQ(chests->GetGiftByCarIndex(1).first_gift, 0);
}

}  // namespace
