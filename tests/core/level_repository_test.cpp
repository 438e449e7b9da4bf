/*
 * Loads level tables through a spawned LevelRepository and checks the rows it serves inside, below
 * and past the table. Tables are generated by formula, so expected values can be worked out by
 * hand. Loading happens during the spawn, so the text and the race type must be set before it. The
 * race type is global and also selects the table's source, which is why the fixture resets it
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/development_manager.h"
#include "core/game_manager.h"
#include "core/level_repository.h"
#include "engine/log.h"
#include "online/asset_bundle_new_loader.h"
#include "tests/support/test_world.h"

namespace {

// Row k (level k + 1): slots 4 + k, seats 1 + k / 5, k + 1 diamonds, 100 (k + 1) coins and
// 10 (k + 1) experience; the index is wrong on purpose, the load renumbers it.
nlohmann::json levelRows(int rows) {
    nlohmann::json table = nlohmann::json::array();
    // For k = 2, level 3 gets 6 slots, 1 seat, 3 diamonds, 300 coins and 30 experience. The
    // division is on integers, so the sixth row is the first with 2 seats.
    for (int k = 0; k < rows; ++k)
        table.push_back({{"index", 99},
                         {"parking_slots", 4 + k},
                         {"signs", 1 + k / 5},
                         {"reward_diamond", k + 1},
                         {"reward_coin", 100.0 * (k + 1)},
                         {"xpNeededToNewLevel", 10.0 * (k + 1)}});
    return table;
}

std::string levelTable(int rows) {
    return levelRows(rows).dump();
}

std::string tableWithLevelThreeNeeding(double xp) {
    nlohmann::json table = levelRows(4);
    // Index 2 is level 3, the level the expected messages name. The rows around it are good, so
    // this one alone causes the refusal.
    table[2]["xpNeededToNewLevel"] = xp;
    return table.dump();
}

class LevelRepositoryTest : public testing::Test {
  protected:
    void SetUp() override { GameManager::enumRaceType = ENUM_raceType::central; }
    void TearDown() override { GameManager::enumRaceType = ENUM_raceType::central; }

    LevelRepository* spawnWith(const std::string& table) {
        tw.resources->putText("Jsons/REPO_levels", table);
        return tw.spawn<LevelRepository>("Levels", nullptr);
    }

    TestWorld tw;
};

struct LevelCase {
    // The level requested; index below is the number the returned row carries. They differ below
    // the table, where asking for 0 or -7 gives 1.
    int asked;
    int index, slots, signs, diamonds;
    double coins, xp;
};

TEST_F(LevelRepositoryTest, LevelsInsideAndPastTheTable) {
    LevelRepository* repo = spawnWith(levelTable(50));
    ASSERT_EQ(LevelRepository::ins, repo);
    ASSERT_EQ(repo->levels.size(), 50u);
    // Level 53 has the factor 53 - 50 + 1 = 4, so it gives 5000 x 4 = 20000 coins and needs 500 x
    // 4 = 2000 experience. The first level past the table already has the factor 2.
    const LevelCase cases[] = {
        {1, 1, 4, 1, 1, 100, 10},
        {2, 2, 5, 1, 2, 200, 20},
        {50, 50, 53, 10, 50, 5000, 500},
        // Past the table: row 50's slots and seats, no diamonds, coins and experience times
        // (L - 50 + 1).
        {51, 51, 53, 10, 0, 10000, 1000},
        {53, 53, 53, 10, 0, 20000, 2000},
        {150, 150, 53, 10, 0, 505000, 50500},
        // Below the table: level 1.
        {0, 1, 4, 1, 1, 100, 10},
        {-7, 1, 4, 1, 1, 100, 10},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.asked));
        const STRUCT_level row = repo->GetLevelByIndex(c.asked);
        EXPECT_EQ(row.index, c.index);
        EXPECT_EQ(row.parking_slots, c.slots);
        EXPECT_EQ(row.signs, c.signs);
        EXPECT_EQ(row.reward_diamond, c.diamonds);
        EXPECT_DOUBLE_EQ(row.reward_coin, c.coins);
        EXPECT_DOUBLE_EQ(row.xpNeededToNewLevel, c.xp);
    }
    EXPECT_EQ(repo->GetDiamondLevelByIndex(50), 50);
    EXPECT_EQ(repo->GetDiamondLevelByIndex(51), 0);
    EXPECT_EQ(repo->GetDiamondLevelByIndex(0), 1);
    // The extension is computed on a copy; the table keeps its last row.
    EXPECT_DOUBLE_EQ(repo->levels.back().xpNeededToNewLevel, 500);
}

TEST_F(LevelRepositoryTest, ATableThatCannotServeLevelsIsRefusedAtLoad) {
    // Text that cannot be parsed is reported like an empty table. A need of zero or less is
    // refused because a climb that subtracts the need at each level would never end.
    const struct {
        const char* name;
        std::string text;
        const char* logged;
    } cases[] = {
        {"empty", "[]", "has no rows"},
        {"not JSON", "[{\"index\": 1,", "has no rows"},
        {"no experience", tableWithLevelThreeNeeding(0), "asks no experience to leave level 3"},
        {"negative experience", tableWithLevelThreeNeeding(-5),
         "asks no experience to leave level 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        LevelRepository* repo = spawnWith(c.text);
        // The creation step raised; the world's boundary logged it.
        EXPECT_TRUE(engine::Log::contains("CUSTOM ERROR! the level table \"Jsons/REPO_levels\""));
        EXPECT_TRUE(engine::Log::contains(c.logged));
        EXPECT_TRUE(repo->levels.empty());
        // A direct call lets the exception reach the test. One bad row empties the whole table, so
        // even levels 1 and 2, whose own rows were good, throw below, and level 0 has no first row
        // to fall back on.
        EXPECT_THROW(repo->LoadTable(), std::runtime_error);
        for (int level : {0, 1, 2, 60}) {
            EXPECT_THROW(repo->GetLevelByIndex(level), std::runtime_error);
            EXPECT_THROW(repo->GetDiamondLevelByIndex(level), std::runtime_error);
        }
        // The next case spawns its own repository, so this one is removed first.
        tw.world.destroy(&repo->gameObject());
        tw.stepFrames(1);
    }
}

TEST_F(LevelRepositoryTest, TheEventGameReadsItsContentUnlessInTestMode) {
    // The event content is keyed by the lower-case path, unlike the resource below. The sizes 7
    // and 3 tell which source was read.
    tw.spawn<AssetBundleNewLoader>("Content", nullptr)->Repositories["jsons/repo_levels"] =
        levelTable(7);
    tw.resources->putText("Jsons/REPO_levels", levelTable(3));
    GameManager::enumRaceType = ENUM_raceType::space;

    auto* event = tw.spawn<LevelRepository>("EventLevels", nullptr);
    EXPECT_EQ(event->levels.size(), 7u);

    tw.spawn<DevelopmentManager>("Dev", nullptr)->EventGameTest = true;
    // The switch does not change rows already loaded; a new load does, and it replaces the 7 rows
    // instead of adding 3 to them.
    event->LoadTable();
    EXPECT_EQ(event->levels.size(), 3u);
}

}  // namespace
