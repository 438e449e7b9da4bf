/*
 * Reads the shipped car, order, chest and shop step tables as the game data they are and checks
 * the numbers against each other, so that a slip in balancing fails here. A table goes from its
 * resource path through the strict reader into typed rows, which the tests then walk in order. A
 * load or parse failure is recorded without stopping and gives an empty table, so the size
 * assertions must come before fixed rows are indexed.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/json_helper.h"
#include "core/struct_car.h"
#include "core/struct_order.h"
#include "core/struct_shop_item_props.h"
#include "core/struct_speed_reward.h"
#include "engine/resources.h"

namespace {

// Shipped tables must pass the strict reader: the tolerant one would hide a mistyped field.
template <class T>
std::vector<T> shippedTable(const std::string& path) {
    const engine::Resources resources{DROVALEN_DATA_DIR};
    const auto text = resources.loadText(path);
    // ADD_FAILURE is used because this function returns a value, where a fatal ASSERT macro would
    // not compile.
    if (!text) {
        ADD_FAILURE() << path << " is not shipped";
        return {};
    }
    try {
        return JsonHelper::readJsonArray<T>(*text);
    } catch (const std::exception& e) {
        ADD_FAILURE() << path << " does not pass the strict reader: " << e.what();
        return {};
    }
}

bool sixHexDigits(const std::string& text) {
    // The whole text must match, so a leading # or an empty colour is refused. Being static, the
    // pattern is compiled once.
    static const std::regex hex("^[0-9A-Fa-f]{6}$");
    return std::regex_match(text, hex);
}

// Coins a second of one racing car, as the race estimates it.
double incomeShare(const STRUCT_car& car) {
    // The inner division is the seconds of one lap: 30 coins at speed 4 take 15 s, which is 2
    // coins a second.
    return car.coinEarning / (60.0 / car.movementSpeed);
}

TEST(ShippedCarTable, RowsGrowSoEachCarTakesLongerToReach) {
    const auto cars = shippedTable<STRUCT_car>("Jsons/REPO_cars");
    ASSERT_GE(cars.size(), 30u);
    std::set<std::string> names;
    for (size_t k = 0; k < cars.size(); ++k) {
        const auto& car = cars[k];
        SCOPED_TRACE("car level " + std::to_string(k + 1));
        EXPECT_EQ(car.index, static_cast<int>(k));
        EXPECT_EQ(car.coinEarning, car.initialCoinEarning);
        EXPECT_EQ(car.initialSpeed, car.movementSpeed);
        EXPECT_EQ(car.beingBoughtQuantity, 0);
        EXPECT_TRUE(sixHexDigits(car.hexColor)) << car.hexColor;
        EXPECT_TRUE(names.insert(car.name).second) << "duplicate name " << car.name;
        EXPECT_GT(car.xpEarning, 0);
        EXPECT_GE(incomeShare(car), 1.0) << "the whole-coin income estimate would be 0";
        if (k == 0) continue;
        const auto& prev = cars[k - 1];
        EXPECT_GT(car.coinEarning, prev.coinEarning);
        EXPECT_GT(car.movementSpeed, prev.movementSpeed);
        EXPECT_GT(car.initialCost, prev.initialCost);
        EXPECT_GT(car.diamondCost, prev.diamondCost);
        // Comparing two waits takes the income of car k - 2, so the growth check can start only at
        // the third row.
        if (k >= 2) {
            // Seconds of the best car's income that the next car costs.
            const double wait = car.initialCost / incomeShare(prev);
            const double previousWait = prev.initialCost / incomeShare(cars[k - 2]);
            // The wait must grow by more than a tenth: after a wait of 100 s the next must exceed
            // 110 s.
            EXPECT_GT(wait, previousWait * 1.1);
        }
    }
}

TEST(ShippedCarTable, OneOrderRowAndOneChestRowPerCarLevel) {
    const auto cars = shippedTable<STRUCT_car>("Jsons/REPO_cars");
    const auto order = shippedTable<STRUCT_order>("Jsons/REPO_carOrder");
    const auto chests = shippedTable<STRUCT_speedReward>("Jsons/REPO_speedReward");
    ASSERT_FALSE(cars.empty());
    EXPECT_EQ(order.size(), cars.size());
    EXPECT_EQ(chests.size(), cars.size());
    for (size_t r = 0; r < order.size(); ++r) {
        // Row r serves the highest car level r + 1, so neither level in it may exceed that; the
        // first row can hold only 1.
        const int L = static_cast<int>(r) + 1;
        SCOPED_TRACE("highest car level " + std::to_string(L));
        EXPECT_GE(order[r].gift, 1);
        EXPECT_LE(order[r].gift, L);
        EXPECT_GE(order[r].button, 1);
        EXPECT_LE(order[r].button, L);
    }
    for (size_t k = 0; k < chests.size(); ++k) {
        SCOPED_TRACE("car level " + std::to_string(k + 1));
        EXPECT_GT(chests[k].first_gift, 0);
        EXPECT_LT(chests[k].first_gift, chests[k].second_gift);
        EXPECT_LT(chests[k].second_gift, chests[k].third_gift);
    }
}

struct StepTableCase {
    const char* path;
    std::vector<int> percentages;
};

class ShippedStepTable : public testing::TestWithParam<StepTableCase> {};

TEST_P(ShippedStepTable, TenStepsWithTheNamedPercentages) {
    const auto steps = shippedTable<STRUCT_shopItemProps>(GetParam().path);
    // Fatal, because the loop also indexes the ten expected percentages by i.
    ASSERT_EQ(steps.size(), 10u);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(steps[i].percentage, GetParam().percentages[i]);
        EXPECT_FALSE(steps[i].isOwned);
        EXPECT_TRUE(sixHexDigits(steps[i].hexColor)) << steps[i].hexColor;
        EXPECT_FALSE(steps[i].name.empty());
        EXPECT_GT(steps[i].price, 0);
        if (i > 0) {
            EXPECT_GT(steps[i].price, steps[i - 1].price);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedStepTable,
                         testing::Values(StepTableCase{"Jsons/REPO_carDiscount",
                                                       {5, 15, 25, 35, 50, 55, 60, 65, 75, 85}},
                                         StepTableCase{
                                             "Jsons/REPO_raceEarningIncrease",
                                             {5, 10, 20, 40, 70, 110, 160, 225, 500, 1000}}));

}  // namespace
