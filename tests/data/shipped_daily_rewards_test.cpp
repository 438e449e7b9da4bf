/*
 * Checks that the shipped calendar is made of whole weeks, with one reward a day and three on the
 * seventh. The raw table is wrapped into a record and read by the calendar parser, and one pass
 * over the days then checks the rewards and gathers their types.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boosters/dail_reward_result.h"
#include "engine/resources.h"

namespace {

TEST(ShippedDailyRewards, WholeWeeksOfEveryTypeWithThreeRewardsOnEachSeventhDay) {
    const engine::Resources resources{DROVALEN_DATA_DIR};
    const auto text = resources.loadText("Jsons/REPO_dailyRewards");
    ASSERT_TRUE(text) << "Jsons/REPO_dailyRewards is not shipped";
    // The game reads the table as the list of a calendar record.
    const auto calendar = DailRewardResult::FromJson("{\"daily\":" + *text + "}");
    ASSERT_TRUE(calendar) << "the table does not read as a calendar";
    const auto& days = calendar->daily;
    // An empty list would pass the whole-week check below, since 0 % 7 is 0.
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.size() % 7, 0u) << "only whole weeks have rows";

    std::set<int> types;
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const bool seventhDay = (i + 1) % 7 == 0;
        EXPECT_EQ(days[i].rewards.size(), seventhDay ? 3u : 1u);
        for (const ResulRewards& reward : days[i].rewards) {
            EXPECT_GE(reward.type, 1);
            EXPECT_LE(reward.type, 8);
            EXPECT_GT(reward.quantity, 0);
            types.insert(reward.type);
        }
    }
    // With types held to 1 to 8 above, eight distinct values mean that none is absent.
    EXPECT_EQ(types.size(), 8u) << "every reward type is in the calendar";
}

}  // namespace
