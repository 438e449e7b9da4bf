#include <gtest/gtest.h>

#include <stdexcept>

#include "boosters/daily_rewards_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/coin_manager.h"
#include "engine/log.h"
#include "tests/core/game_manager_fixture.h"
#include "tests/support/fake_server_api.h"

namespace {

constexpr double kFrame = 1.0 / TestWorld::kFrameRate;

std::vector<std::string> Names(const std::vector<ManagerSteps::Step>& steps) {
    std::vector<std::string> names;
    for (const auto& s : steps) names.push_back(s.name);
    return names;
}

}  // namespace

// Catches a save loop that saves early, skips a round or drifts: the first save comes after 60 s
// of game time, then one every 60 s.
TEST_F(GameManagerTest, SavesFirstAfterSixtySecondsThenEverySixty) {
    GameManager* gm = SpawnManager();
    ProbeAllLists(gm);

    tw.step(59.9);
    EXPECT_EQ(Count("save"), 0);
    tw.step(181 - 59.9);
    ASSERT_EQ(Count("save"), 3);
    const std::vector<double> expected{60, 120, 180};
    int i = 0;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        if (calls[k] != "save") continue;
        // The scene starts in the first frame; a round that drifts by a frame would show by 180.
        EXPECT_NEAR(times[k], expected[i++], 1.5 * kFrame);
    }
}

// The loop runs on scaled game time: while the game is stopped nothing is saved.
TEST_F(GameManagerTest, SaveLoopStandsStillAtTimeScaleZero) {
    GameManager* gm = SpawnManager();
    ProbeAllLists(gm);
    tw.world.time().timeScale = 0;
    tw.step(200);
    EXPECT_EQ(Count("save"), 0);
    tw.world.time().timeScale = 1;
    tw.step(60.05);
    EXPECT_EQ(Count("save"), 1);
}

// A save that throws must not end the periodic saving for the rest of the session.
TEST_F(GameManagerTest, SaveLoopGoesOnAfterASaveThrows) {
    GameManager* gm = SpawnManager();
    ProbeAllLists(gm);
    bool thrown = false;
    gm->saves.insert(gm->saves.begin(), {"Broken::Save", [&] {
                                             if (!thrown) {
                                                 thrown = true;
                                                 throw std::runtime_error("CUSTOM ERROR! disk");
                                             }
                                             return true;
                                         }});

    tw.step(121);
    EXPECT_TRUE(thrown);
    // The first round stopped at the broken save (the list is not guarded); the second ran whole.
    EXPECT_EQ(Count("save"), 1);
    EXPECT_TRUE(engine::Log::contains("CUSTOM ERROR! disk"));
}

// Pause and quit each save exactly once; resume reloads without saving.
TEST_F(GameManagerTest, PauseAndQuitSaveOnceEachAndResumeDoesNotSave) {
    GameManager* gm = SpawnManager();
    ProbeAllLists(gm);
    tw.step(1);

    tw.world.pause(true);
    EXPECT_EQ(Count("save"), 1);
    tw.world.pause(false);
    EXPECT_EQ(Count("save"), 1);
    EXPECT_EQ(Count("resume"), 1);
    tw.world.quit();
    EXPECT_EQ(Count("save"), 2);
    EXPECT_EQ(tw.analytics->count("Pause_Game"), 1);
    EXPECT_EQ(tw.analytics->count("Resume_Game"), 1);
}

// The resume list is the one that runs on resume, in its order, and only it.
TEST_F(GameManagerTest, ResumeRunsTheResumeListInOrder) {
    GameManager* gm = SpawnManager();
    gm->startupLoads = {};
    gm->saves = {};
    gm->resumeLoads = Probes({"TycoonBoosterManager::LoadCurrentLevelNum",
                              "TimeManager::LoadTimeInSecondWhenQuittingAndLatestCoinEstimation",
                              "SpeedBoosterManager::LoadRemainingTime"});
    tw.step(1);
    calls.clear();

    tw.world.pause(true);
    tw.world.pause(false);
    EXPECT_EQ(calls, Names(gm->resumeLoads));
}

// The fixed resume list: the time manager's reload comes before the speed booster's, so the
// booster loses exactly the time away; diamonds and the other unlisted states are not reloaded.
TEST_F(GameManagerTest, FixedResumeListOrder) {
    const std::vector<std::string> expected{
        "TycoonBoosterManager::LoadCurrentLevelNum",
        "CoinManager::LoadLatestAndTotalCoin",
        "TimeManager::LoadTimeInSecondWhenQuittingAndLatestCoinEstimation",
        "RaceEarningIncreaseRepository::LoadLastIsOwnedearningIncreasement",
        "CarDiscountRepository::LoadLastIsOwnedCarDiscount",
        "SpeedBoosterManager::LoadRemainingTime",
        "BoxManager::LoadBoxQueue",
        "GoldManager::LoadGold",
        "LevelManager::LoadCurrentLevelIndexAndXp",
        "ParkingLotManager::LoadDraggableAndUndraggableCarsInTheParking",
        "CarCounter::LoadCarCounter",
        "QuestRepository::LoadProgressAndStatus",
    };
    EXPECT_EQ(Names(ManagerSteps::ResumeLoads()), expected);
}

TEST_F(GameManagerTest, FixedStartupAndSaveListOrder) {
    const std::vector<std::string> loads{
        "RaceEarningIncreaseRepository::LoadLastIsOwnedearningIncreasement",
        "TycoonBoosterManager::LoadCurrentLevelNum",
        "CarRepository::LoadCarLatestCosts",
        "RestoreGameDataManager::LoadRestoredDataFlag",
        "CoinManager::LoadLatestAndTotalCoin",
        "TimeManager::LoadTimeInSecondWhenQuittingAndLatestCoinEstimation",
        "CarDiscountRepository::LoadLastIsOwnedCarDiscount",
        "SpeedBoosterManager::LoadRemainingTime",
        "BoxManager::LoadBoxQueue",
        "GoldManager::LoadGold",
        "DiamondManager::LoadDiamondQuantity",
        "LevelManager::LoadCurrentLevelIndexAndXp",
        "ParkingLotManager::LoadDraggableAndUndraggableCarsInTheParking",
        "CarCounter::LoadCarCounter",
        "AdsCounter::LoadWatchedAdsCount",
        "QuestRepository::LoadProgressAndStatus",
        "ChargeLuckyChanceManeger::LoadLastChargeChance",
        "BigSaleManager::LoadFreeUpgradeData",
        "TutorialManager::LoadTutorialState",
        "TutorialManager::CheckBottomPanelActivity",
    };
    const std::vector<std::string> saves{
        "RaceEarningIncreaseRepository::SaveLastIsOwnedEarningIncreasement",
        "CarDiscountRepository::SaveLastIsOwnedCarDiscount",
        "SpeedBoosterManager::SaveRemainingTime",
        "EarningBoosterManager::SaveRemainingTime",
        "CarRepository::SaveCarLatestCosts",
        "UserManager::SaveUserNameAndProfileId",
        "GoldManager::SaveGold",
        "CoinManager::SaveLatestAndTotalCoin",
        "DiamondManager::SaveDiamondQuantity",
        "LevelManager::SaveCurrentLevelIndexAndXp",
        "ParkingLotManager::SaveDraggableAndUndraggableCarsInTheParking",
        "BoxManager::SaveBoxQueue",
        "TimeManager::SaveTimeInSecondWhenQuittingAndLatestCoinEstimation",
        "TycoonBoosterManager::SaveCurrentLevelNum",
        "CarCounter::SaveCarCounter",
        "AdsCounter::SaveWatchedAdsCount",
        "QuestRepository::SaveProgressAndStatus",
        "ChargeLuckyChanceManeger::SaveLastChargeChance",
        "BigSaleManager::SaveFreeUpgradeData",
        "TutorialManager::SaveTutorialState",
        "SpeedRewardManager::SaveLastShowTime",
    };
    EXPECT_EQ(Names(ManagerSteps::StartupLoads()), loads);
    EXPECT_EQ(Names(ManagerSteps::Saves()), saves);
}

// Each start-up load is guarded on its own: a failing load is logged under its class and the
// loads after it still run, in order.
TEST_F(GameManagerTest, AFailingStartupLoadDoesNotStopTheNextOnes) {
    GameManager* gm = SpawnManager();
    gm->saves = {};
    auto probes = Probes({"First::Load", "Third::Load"});
    gm->startupLoads = {probes[0],
                        {"Second::Load",
                         [this]() -> bool {
                             calls.push_back("Second::Load");
                             throw std::runtime_error("CUSTOM ERROR! broken second");
                         }},
                        probes[1]};

    tw.stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"First::Load", "Second::Load", "Third::Load"}));
    EXPECT_TRUE(engine::Log::contains("Second --- CUSTOM ERROR! broken second"));
}

// A load that threw leaves its manager holding values that were never the player's: its saves
// are skipped (logged once) until a load of that manager succeeds, and the other managers save.
TEST_F(GameManagerTest, AManagerWhoseLoadThrewIsNotSavedUntilItLoads) {
    UplayerPrefs::SetString(ENUM_prefsKeys::coinQuantity, "123456");
    UplayerPrefs::SetInt(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel, 4);
    CoinManager::quantity = 0;
    tw.spawn<CoinManager>("Coins", nullptr);
    auto* tycoon = tw.spawn<TycoonBoosterManager>("Tycoon", nullptr);
    GameManager* gm = SpawnManager();
    bool readFails = true;
    const ManagerSteps::Step coinLoad = {"CoinManager::LoadLatestAndTotalCoin", [&] {
                                             if (readFails)
                                                 throw std::runtime_error("CUSTOM ERROR! read");
                                             CoinManager::ins->LoadLatestAndTotalCoin();
                                             return true;
                                         }};
    gm->startupLoads = {coinLoad};
    gm->resumeLoads = {coinLoad};
    gm->saves = {};
    for (const auto& step : ManagerSteps::Saves())
        if (step.name.starts_with("CoinManager::") || step.name.starts_with("TycoonBooster"))
            gm->saves.push_back(step);

    tw.stepFrames(1);
    EXPECT_FALSE(gm->IsLoaded("CoinManager"));
    tycoon->exchangeRateCurrentLevel = 5;
    tw.step(121);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::coinQuantity), "123456");
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel), 5);
    int skipLines = 0;
    for (const auto& line : engine::Log::lines())
        skipLines += line.find("CoinManager::SaveLatestAndTotalCoin skipped") != std::string::npos;
    EXPECT_EQ(skipLines, 1);

    readFails = false;
    tw.world.pause(true);
    tw.world.pause(false);
    EXPECT_TRUE(gm->IsLoaded("CoinManager"));
    CoinManager::quantity += 1;
    tw.world.pause(true);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::coinQuantity), "123457");
}

// Entries whose manager the game does not have yet are named in the log, not skipped silently;
// an entry whose manager is simply absent from the scene says so too.
TEST_F(GameManagerTest, UnbuiltAndAbsentManagersAreLogged) {
    GameManager* gm = SpawnManager();
    gm->startupLoads.insert(gm->startupLoads.begin(), {"Unbuilt::Load", nullptr});
    tw.stepFrames(1);
    EXPECT_TRUE(engine::Log::contains("Unbuilt::Load not built yet"));
    EXPECT_TRUE(engine::Log::contains(
        "TycoonBoosterManager::LoadCurrentLevelNum: no TycoonBoosterManager in the scene"));
}

// The wired entries reach the live managers: a save at pause writes what the start-up load read.
TEST_F(GameManagerTest, WiredEntriesLoadAndSaveTheirManagers) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel, 4);
    UplayerPrefs::SetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime, 300);
    auto* tycoon = tw.spawn<TycoonBoosterManager>("Tycoon", nullptr);
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    SpawnManager();
    tw.stepFrames(1);
    EXPECT_EQ(tycoon->exchangeRateCurrentLevel, 4);
    EXPECT_GT(speed->remainingTime, 290);

    tycoon->exchangeRateCurrentLevel = 5;
    tw.world.pause(true);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel), 5);
}

// Leaving the event game must reach the main scene even when the event stopped the game clock:
// the wait is 2 s of real time.
TEST_F(GameManagerTest, LoadToMainLoadsTheMainSceneAfterTwoRealSecondsAtTimeScaleZero) {
    bool built = false;
    tw.world.scenes().registerScene("mainScene", 1, [&](engine::World&) { built = true; });
    GameManager* gm = SpawnManager();
    ProbeAllLists(gm);
    tw.stepFrames(1);
    tw.world.time().timeScale = 0;

    gm->ReturnToMain();
    EXPECT_EQ(Count("save"), 1);
    tw.step(1.9);
    EXPECT_FALSE(built);
    EXPECT_TRUE(tw.runUntil(1, [&] { return built; }));
    EXPECT_EQ(tw.world.scenes().activeSceneName(), "mainScene");
}

// The exit button in the event game saves, logs "Exit_Game" and goes back to the main scene.
TEST_F(GameManagerTest, ExitButtonInTheEventGameReturnsToMain) {
    bool built = false;
    tw.world.scenes().registerScene("mainScene", 1, [&](engine::World&) { built = true; });
    GameManager::enumRaceType = ENUM_raceType::thunder;
    GameManager* gm = SpawnManager();
    ProbeAllLists(gm);
    tw.stepFrames(1);

    gm->ManualExitGame();
    EXPECT_GE(Count("save"), 1);
    EXPECT_EQ(tw.analytics->count("Exit_Game"), 1);
    EXPECT_TRUE(tw.runUntil(3, [&] { return built; }));
    EXPECT_FALSE(tw.world.quitRequested());
}

// Scene start sets the frame rate, and the two later start steps run: the first one decides the
// daily window (here: not opened, so the overlay is released), the second ends the running phase.
TEST_F(GameManagerTest, LaterStartStepsRunAfterPointOneAndOneSecond) {
    DailyRewardsManager::dailyStartupHandled = false;
    GameManager* gm = SpawnManager();
    ProbeAllLists(gm);
    tw.stepFrames(1);
    EXPECT_EQ(tw.world.time().targetFrameRate, GameManager::kTargetFrameRate);
    EXPECT_TRUE(gm->isFirstTimeDailyReward);

    tw.step(0.15);
    EXPECT_FALSE(gm->isFirstTimeDailyReward);
    EXPECT_TRUE(gm->MustLoadOutsideDaily);
    EXPECT_TRUE(DailyRewardsManager::dailyStartupHandled);
    EXPECT_TRUE(gm->isRunnningGame);

    tw.step(1);
    EXPECT_FALSE(gm->isRunnningGame);
}

// The start-up callback may come several times; the player-info request starts only once.
TEST_F(GameManagerTest, PlayerInfoIsRequestedOnceHoweverOftenTheBootstrapCallsBack) {
    auto* server = tw.spawn<FakeServerApi>("Server", nullptr);
    GameManager* gm = SpawnManager();
    ProbeAllLists(gm);
    tw.stepFrames(1);
    ASSERT_TRUE(server->userNameCallback);

    server->userNameCallback(false);
    server->userNameCallback(true);
    server->userNameCallback(false);
    EXPECT_EQ(server->playerInfoRequests, 1);
}
