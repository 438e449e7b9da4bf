#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/encrypted_prefs_store.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/level_repository.h"
#include "core/player_level.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "store/cross_selling_manager.h"
#include "tests/support/test_world.h"

namespace {

// Levels 1 to 9 need 100 experience each; past the table level L needs 100 x (L - 8).
std::string LevelTable() {
    nlohmann::json rows = nlohmann::json::array();
    for (int k = 0; k < 9; ++k)
        rows.push_back({{"parking_slots", 4 + k},
                        {"signs", 1},
                        {"reward_diamond", 1},
                        {"reward_coin", 100},
                        {"xpNeededToNewLevel", 100}});
    return rows.dump();
}

// A scene with the level table and a level manager whose links record every call in order.
class LevelManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        GameManager::enumRaceType = ENUM_raceType::central;
        tw.resources->putText("Jsons/REPO_levels", LevelTable());
        tw.spawn<LevelRepository>("Levels", nullptr);
        level = tw.spawn<LevelManager>("Level", nullptr);
        auto& l = level->links;
        l.inactiveMouse = [this] { calls.push_back("InactiveMouse"); };
        l.removeAllInBoxCar = [this] { calls.push_back("RemoveAllInBoxCar"); };
        l.showLevelUpPage = [this](int n) { calls.push_back("ShowLevelUpPage " + S(n)); };
        l.levelUpMap = [this](bool b) { calls.push_back("LevelUpMap " + S(b)); };
        l.generateACompleteStatistic = [this](bool b) {
            calls.push_back("GenerateACompleteStatistic " + S(b) + " at " +
                            S(level->currentLevel.index));
        };
        l.setUnlockedFeatureItem = [this](int code) { calls.push_back("Feature " + S(code)); };
        l.shouldShowTutorial = [this](int n, int from) {
            calls.push_back("ShouldShowTutorial " + S(n) + " " + S(from));
        };
        l.setLevelNumber = [this](int n) { shownLevel = n; };
        l.setLevelBarGui = [this](double xp, double all) { bar = {xp, all}; };
    }
    void TearDown() override {
        UplayerPrefs::Layer().ForgetConfiguration();
        GameManager::enumRaceType = ENUM_raceType::central;
    }

    static std::string S(int n) { return std::to_string(n); }

    std::vector<std::string> LevelUpCalls(int n) const {
        return {"InactiveMouse",
                "RemoveAllInBoxCar",
                "ShowLevelUpPage " + S(n),
                "LevelUpMap 1",
                "GenerateACompleteStatistic 1 at " + S(n),
                "Feature 111",
                "ShouldShowTutorial " + S(n) + " -10"};
    }

    std::vector<long long> UnlockedLevels() const {
        std::vector<long long> out;
        for (const auto& e : tw.analytics->events) {
            if (e.name != "Unlock_level") continue;
            EXPECT_EQ(e.parameter, "Level");
            out.push_back(std::get<long long>(e.value));
        }
        return out;
    }

    TestWorld tw;
    LevelManager* level = nullptr;
    std::vector<std::string> calls;
    int shownLevel = 0;
    std::pair<double, double> bar{-1, -1};
};

// One merge may climb several levels: each level-up runs the whole sequence and the rest goes on.
TEST_F(LevelManagerTest, AddXpClimbsSeveralLevelsAndKeepsTheRest) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 1);
    UplayerPrefs::SetString(ENUM_prefsKeys::lastXpBar, "90");
    level->LoadCurrentLevelIndexAndXp();

    level->AddXp(250);  // 340: levels 2, 3 and 4 with 40 left
    EXPECT_EQ(level->currentLevel.index, 4);
    EXPECT_EQ(level->currentXp, 40);
    EXPECT_EQ(shownLevel, 4);
    std::vector<std::string> expected;
    for (int n : {2, 3, 4})
        for (const auto& call : LevelUpCalls(n)) expected.push_back(call);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(UnlockedLevels(), (std::vector<long long>{2, 3, 4}));

    // Exactly the need goes up once and starts the level at 0; less stays.
    calls.clear();
    level->AddXp(60);
    EXPECT_EQ(level->currentLevel.index, 5);
    EXPECT_EQ(level->currentXp, 0);
    level->AddXp(99);
    EXPECT_EQ(level->currentLevel.index, 5);
    EXPECT_EQ(level->currentXp, 99);

    level->SaveCurrentLevelIndexAndXp();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::currentLevelIndex), 5);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::lastXpBar), "99");
}

// Past the table the need grows with the level, so a large gain still ends.
TEST_F(LevelManagerTest, AddXpPastTheTableUsesTheScaledNeed) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 9);
    level->LoadCurrentLevelIndexAndXp();
    level->AddXp(100 + 200 + 50);  // level 9 needs 100, level 10 needs 200
    EXPECT_EQ(level->currentLevel.index, 11);
    EXPECT_EQ(level->currentLevel.xpNeededToNewLevel, 300);
    EXPECT_EQ(level->currentXp, 50);
}

// Without a level table the level needs nothing: the gain is refused rather than looping.
TEST_F(LevelManagerTest, AddXpWithoutALoadedLevelRaisesInsteadOfLooping) {
    LevelManager fresh;
    EXPECT_THROW(fresh.AddXp(10), std::runtime_error);
    EXPECT_EQ(fresh.currentXp, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LevelManagerTest, CrossPromotionStartsAtLevelsEightAndNine) {
    auto* cross = tw.spawn<CrossSellingManager>("Cross", nullptr);
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 7);
    level->LoadCurrentLevelIndexAndXp();
    level->AddXp(100);
    EXPECT_FALSE(cross->turnFlag);
    EXPECT_EQ(cross->runningRoutineCount(), 1);
    level->AddXp(100);
    // The level-9 start first stops the running check and sets the turn.
    EXPECT_TRUE(cross->turnFlag);
    EXPECT_EQ(cross->runningRoutineCount(), 1);
}

// The event game has no feature page, tour step or event check at a level-up; at level 6 the
// guide points at the promoted game once no window is open.
TEST_F(LevelManagerTest, TheEventGameStartsItsTourAtLevelSixOnceNoWindowIsOpen) {
    GameManager::enumRaceType = ENUM_raceType::thunder;
    bool windowOpen = true;
    std::vector<std::string> tour;
    level->links.windowOpen = [&] { return windowOpen; };
    level->links.showTourBlocker = [&] { tour.push_back("blocker"); };
    level->links.hideTourBottomPanel = [&] { tour.push_back("bottom off"); };
    level->links.setTobrinInfo = [&](const std::string& dec, int id, int at) {
        tour.push_back("info " + S(id) + " " + S(at) + " " + dec);
    };
    UplayerPrefs::SetInt(ENUM_eventPrefsKeys::currentLevelIndex_e, 5);
    level->LoadCurrentLevelIndexAndXp();
    level->AddXp(100);
    EXPECT_EQ(level->currentLevel.index, 6);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"InactiveMouse", "RemoveAllInBoxCar", "ShowLevelUpPage 6",
                                        "LevelUpMap 1", "GenerateACompleteStatistic 1 at 6"}));
    tw.step(3);
    EXPECT_TRUE(tour.empty());
    windowOpen = false;
    tw.step(1.2);
    EXPECT_EQ(tour, (std::vector<std::string>{"blocker", "bottom off",
                                         std::string("info 3 0 ") + LevelManager::kEventTourLine}));

    // Another level does not start it.
    tour.clear();
    level->AddXp(100);
    tw.step(2);
    EXPECT_TRUE(tour.empty());
}

TEST_F(LevelManagerTest, LoadingReadsTheStoredLevelWithoutLevellingUp) {
    struct Case {
        const char* level;  // nullptr: absent
        const char* xp;
        int expectedLevel;
        double expectedXp;
    };
    const Case cases[] = {
        {nullptr, nullptr, 1, 0}, {"0", "12.5", 1, 12.5}, {"3", "-4", 3, 0},
        {"3", "lots", 3, 0},      {"4", "250", 4, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level ? c.level : "absent") + " / " + (c.xp ? c.xp : "absent"));
        UplayerPrefs::DeleteByKey(ENUM_prefsKeys::currentLevelIndex);
        UplayerPrefs::DeleteByKey(ENUM_prefsKeys::lastXpBar);
        if (c.level) UplayerPrefs::SetString(ENUM_prefsKeys::currentLevelIndex, c.level);
        if (c.xp) UplayerPrefs::SetString(ENUM_prefsKeys::lastXpBar, c.xp);
        level->LoadCurrentLevelIndexAndXp();
        EXPECT_EQ(level->currentLevel.index, c.expectedLevel);
        EXPECT_EQ(level->currentXp, c.expectedXp);
        EXPECT_EQ(shownLevel, c.expectedLevel);
        EXPECT_EQ(bar, std::make_pair(c.expectedXp, 100.0));
    }
    EXPECT_TRUE(calls.empty());
}

// The level the rest of the game reads: the stored one until the manager holds one. A manager
// whose load failed keeps the stored level instead of saving level 0 over it.
TEST_F(LevelManagerTest, PlayerLevelReadsTheStoredLevelUntilOneIsLoaded) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 7);
    UplayerPrefs::SetString(ENUM_prefsKeys::lastXpBar, "30");
    EXPECT_EQ(PlayerLevel::Index(), 7);
    level->SaveCurrentLevelIndexAndXp();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::currentLevelIndex), 7);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::lastXpBar), "30");

    level->LoadCurrentLevelIndexAndXp();
    level->AddXp(100);
    EXPECT_EQ(PlayerLevel::Index(), 8);
    GameManager::enumRaceType = ENUM_raceType::space;
    EXPECT_EQ(LevelManager::StoredLevelIndex(), 1);
}

}  // namespace
