#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/earning_booster_manager.h"
#include "boosters/offline_earning_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/time_away.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/coin_manager.h"
#include "core/development_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/manager_steps.h"
#include "core/time_manager.h"
#include "core/time_wrap.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "gameplay/race_path_manager.h"
#include "store/member_ship_manager.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/test_world.h"

namespace {

class TokenServer : public FakeServerApi {
  public:
    engine::Routine RefreshToken() override {
        ++refreshes;
        co_return;
    }
    int refreshes = 0;
};

// A main-game scene with the coin balance, the time manager and an offline-earnings window that
// the links hand over; the links record the page calls.
class TimeManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        GameManager::enumRaceType = ENUM_raceType::central;
        CoinManager::quantity = CoinManager::totalCoinEarned = 0;
        TimeManager::absceneSeconds = 0;
        coins = tw.spawn<CoinManager>("Coins", nullptr);
        time = tw.spawn<TimeManager>("Time", nullptr);
        window = tw.world.createObject("OfflineWindow", nullptr, false)
                     ->addComponent<OfflineEarningManager>();
        auto& l = time->links;
        l.setOpenWindow = [this](bool open) { pages.push_back(open ? "openWindow" : "closed"); };
        l.lockUiGame = [this] { pages.push_back("lock"); };
        l.unlockUiGame = [this] { pages.push_back("unlock"); };
        l.setOfflineAfterDaily = [this] { pages.push_back("offlineAfterDaily"); };
        l.offlineEarningManager = [this] { return window; };
        l.inactiveMouse = [this] { pages.push_back("inactiveMouse"); };
        l.makingStartRandomBox = [this](int seconds) { boxSeconds.push_back(seconds); };
    }
    void TearDown() override {
        UplayerPrefs::Layer().ForgetConfiguration();
        GameManager::enumRaceType = ENUM_raceType::central;
    }

    void StampAwayFor(int seconds, const char* income = "10") {
        UplayerPrefs::SetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting,
                             TimeManager::CurrentTime_seconds() - seconds);
        UplayerPrefs::SetString(ENUM_prefsKeys::LatestCoinEstimation, income);
    }

    bool WindowShown() const { return window->gameObject().activeSelf(); }

    TestWorld tw;
    CoinManager* coins = nullptr;
    TimeManager* time = nullptr;
    OfflineEarningManager* window = nullptr;
    std::vector<std::string> pages;
    std::vector<int> boxSeconds;
};

TEST_F(TimeManagerTest, ClocksCountFrom2010AndTheLocalDate) {
    struct Case {
        double unix;
        long offset;
        int gameSeconds;
        int day;
        long long tickSeconds;
    };
    const Case cases[] = {
        {1262304000, 0, 0, 0, 63397900800},                  // 2010-01-01 00:00 UTC
        {1262303999, 0, -1, -1, 63397900799},                // a second before
        {1262303999, 3600, -1, 0, 63397900799},              // already 2010 in local time
        {1700000000, 0, 437696000, 5065, 63835596800},       // 2023-11-14 22:13:20 UTC
        {1700000000.9, 7200, 437696000, 5066, 63835596800},  // past local midnight
        {1700000000, -23 * 3600, 437696000, 5064, 63835596800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unix) + " offset " + std::to_string(c.offset));
        tw.clock->setUnix(c.unix);
        tw.clock->setUtcOffset(c.offset);
        EXPECT_EQ(TimeManager::CurrentTime_seconds(), c.gameSeconds);
        EXPECT_EQ(TimeManager::Today(), c.day);
        EXPECT_EQ(TimeManager::CurrentUTCTimeSeconds(), c.tickSeconds);
    }
}

TEST_F(TimeManagerTest, TimeLeftUntilAStampInHoursMinutesAndSeconds) {
    struct Case {
        double ahead;
        STRUCT_timeElement left;
    };
    const Case cases[] = {
        {3725, {1, 2, 5}}, {50 * 3600, {50, 0, 0}}, {59.9, {0, 0, 59}},    {0, {0, 0, 0}},
        {-10, {0, 0, 0}},  {-3725, {0, 0, 0}},      {86399, {23, 59, 59}},
    };
    const double now = tw.clock->unixSeconds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        EXPECT_EQ(TimeManager::TimeStampToTimeElement(now + c.ahead), c.left);
    }
}

TEST_F(TimeManagerTest, TheSaveStampsTheTimeAndTheRoundedIncomeUnderTheScenesKeys) {
    auto* race = tw.spawn<RacePathManager>("Race", nullptr);
    race->incomePerSec = 10.6;
    time->SaveTimeInSecondWhenQuittingAndLatestCoinEstimation();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting),
              TimeManager::CurrentTime_seconds());
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::LatestCoinEstimation), "11");

    // An income below half a coin is stored as none.
    GameManager::enumRaceType = ENUM_raceType::space;
    race->incomePerSec = 0.4;
    tw.clock->advance(30);
    time->SaveTimeInSecondWhenQuittingAndLatestCoinEstimation();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_eventPrefsKeys::TimeInSecondWhenQuitting_e),
              TimeManager::CurrentTime_seconds());
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_eventPrefsKeys::LatestCoinEstimation_e), "0");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::LatestCoinEstimation), "11");
}

struct OfflineCase {
    const char* name;
    int away;  // seconds since the stamp; -1: no stamp
    const char* income;
    bool isPause;
    bool member;
    int offlineLevel;
    double paidAtOnce;
    double offered;  // 0: no window
    int absence;     // TimeManager::absceneSeconds afterwards
};

class OfflineEarnings : public TimeManagerTest,
                        public ::testing::WithParamInterface<OfflineCase> {};

// Coins for the time away: after a short pause at once, otherwise through the window; capped at
// 2 h (24 h for members, who earn 20 % more); the offline upgrade adds 2.5 % a level.
TEST_P(OfflineEarnings, PaysOrOffersTheCoinsOfTheTimeAway) {
    const OfflineCase& c = GetParam();
    if (c.member) tw.spawn<MemberShipManager>("Membership", nullptr)->isMember = true;
    tw.spawn<TycoonBoosterManager>("Tycoon", nullptr)->offlineEarningCurrentLevel = c.offlineLevel;
    if (c.away != -1) StampAwayFor(c.away, c.income);

    time->LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(c.isPause);
    tw.step(0.2);

    EXPECT_DOUBLE_EQ(CoinManager::quantity, c.paidAtOnce);
    EXPECT_EQ(TimeManager::absceneSeconds, c.absence);
    EXPECT_EQ(TimeAway::Seconds(), c.absence);  // what the boosters take off their countdowns
    EXPECT_EQ(WindowShown(), c.offered > 0);
    if (c.offered > 0) {
        EXPECT_DOUBLE_EQ(window->prize, c.offered);
        EXPECT_EQ(window->absenceTime, c.absence);
        EXPECT_EQ(window->activeParticle, !c.isPause);
        EXPECT_EQ(pages, (std::vector<std::string>{"openWindow", "lock", "openWindow", "unlock",
                                                   "inactiveMouse"}));
    } else {
        EXPECT_TRUE(pages.empty());
    }
    const bool paid = c.paidAtOnce > 0 || c.offered > 0;
    EXPECT_EQ(boxSeconds, paid ? std::vector<int>{c.absence} : std::vector<int>{});
}

const double kMemberShare = 864000 * static_cast<double>(0.2f);

INSTANTIATE_TEST_SUITE_P(
    Table, OfflineEarnings,
    ::testing::Values(
        OfflineCase{"NoStamp", -1, "10", false, false, 0, 0, 0, 0},
        OfflineCase{"ResumeAfter200s", 200, "10", true, false, 0, 2000, 0, 200},
        OfflineCase{"ResumeAfter4s", 4, "10", true, false, 0, 0, 0, 4},
        OfflineCase{"ResumeAfter6s", 6, "10", true, false, 0, 60, 0, 6},
        OfflineCase{"ResumeAfter300s", 300, "10", true, false, 0, 0, 3000, 300},
        OfflineCase{"SceneStartAfter100s", 100, "10", false, false, 0, 0, 1000, 100},
        OfflineCase{"NonMemberAway5h", 5 * 3600, "10", false, false, 0, 0, 72000, 7200},
        OfflineCase{"NonMemberAway5hUpgrade4", 5 * 3600, "10", false, false, 4, 0, 79200, 7200},
        OfflineCase{"MemberAway30h", 30 * 3600, "10", false, true, 0, 0, 864000 + kMemberShare,
                    86400},
        OfflineCase{"MemberAway30hUpgrade4", 30 * 3600, "10", false, true, 4, 0,
                    864000 * 1.1 + kMemberShare, 86400},
        OfflineCase{"ClockSetBack", -1000, "10", false, false, 0, 0, 10000, 1000},
        OfflineCase{"NoIncome", 1000, "0", false, false, 0, 0, 0, 1000},
        OfflineCase{"IncomeNotStored", 1000, "-1", false, false, 0, 0, 0, 1000}),
    [](const ::testing::TestParamInfo<OfflineCase>& info) { return std::string(info.param.name); });

// A stamp that is not a whole number is no stamp (logged): read as 0 it would date the quit to
// 2010 and pay the whole offline cap.
TEST_F(TimeManagerTest, AnUnreadableQuitStampPaysNothing) {
    for (const char* stamp : {"later", "12x", "", "1e9"}) {
        SCOPED_TRACE(stamp);
        CoinManager::quantity = 0;
        TimeManager::absceneSeconds = 0;
        engine::Log::clear();
        UplayerPrefs::SetString(ENUM_prefsKeys::TimeInSecondWhenQuitting, stamp);
        UplayerPrefs::SetString(ENUM_prefsKeys::LatestCoinEstimation, "10");
        time->LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(false);
        tw.step(0.2);
        EXPECT_DOUBLE_EQ(CoinManager::quantity, 0);
        EXPECT_FALSE(WindowShown());
        EXPECT_EQ(TimeManager::absceneSeconds, 0);
        EXPECT_TRUE(engine::Log::contains("TimeInSecondWhenQuitting ("));
    }
}

// The daily window of a start-up opens first and the offline one after it. The decision is
// made at the offline load, before the level is loaded: it must read the stored level.
// A game without the offline-earnings window pays what the window would offer at once, and never
// marks a window open or locks the board for it.
TEST_F(TimeManagerTest, WithoutAnOfflineWindowTheOfferIsPaidAtOnce) {
    time->links.offlineEarningManager = nullptr;
    for (const bool isPause : {false, true}) {
        SCOPED_TRACE(isPause ? "resume after 1000 s" : "scene start after 1000 s");
        CoinManager::quantity = 500;
        pages.clear();
        StampAwayFor(1000, "10");
        time->LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(isPause);
        tw.step(0.2);
        EXPECT_DOUBLE_EQ(CoinManager::quantity, 500 + 10000);
        EXPECT_TRUE(pages.empty());
        EXPECT_FALSE(WindowShown());
    }
}

TEST_F(TimeManagerTest, TheDailyWindowDecidesWithTheStoredLevel) {
    for (const int storedLevel : {7, 3}) {
        SCOPED_TRACE(storedLevel);
        pages.clear();
        window->gameObject().setActive(false);
        tw.spawn<DevelopmentManager>("Development", nullptr);  // daily rewards from level 6
        tw.spawn<LevelManager>("Level", nullptr);              // not loaded yet
        GameManager* gm = tw.spawn<GameManager>("GameManager", nullptr);
        gm->startupLoads = {};
        gm->saves = {};
        gm->resumeLoads = {};
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, storedLevel);
        UplayerPrefs::SetInt(ENUM_prefsKeys::UpdateGameInfoSet, 1);
        UplayerPrefs::SetString(ENUM_prefsKeys::dailyRewardData,
                                R"({"daily":[{"day":1,"rewards":[{"type":4,"quantity":10}]}]})");
        UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsTime,
                             static_cast<int>(tw.clock->unixSeconds()) - 2 * 86400);
        StampAwayFor(600);

        time->LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(false);
        tw.step(0.3);
        if (storedLevel >= 6) {
            EXPECT_EQ(pages, (std::vector<std::string>{"openWindow", "lock", "offlineAfterDaily"}));
            EXPECT_FALSE(WindowShown());
            EXPECT_DOUBLE_EQ(time->savedPrize, 6000);
        } else {
            EXPECT_TRUE(WindowShown());
        }
        tw.world.destroy(&gm->gameObject());
        tw.world.destroy(&DevelopmentManager::ins->gameObject());
        tw.world.destroy(&LevelManager::ins->gameObject());
        tw.stepFrames(1);
    }
}

// The window waits for the membership window and the splash page to go, and the membership
// window comes first when the server asks for it.
TEST_F(TimeManagerTest, TheOfflineWindowWaitsForTheMembershipWindowAndTheSplash) {
    bool membershipShown = false;
    bool splash = true;
    time->links.membershipBeforeOfflineEarning = [] { return true; };
    time->links.openMembershipWindow = [&] {
        pages.push_back("membership");
        membershipShown = true;
    };
    time->links.membershipWindowShown = [&] { return membershipShown; };
    time->links.splashShown = [&] { return splash; };
    StampAwayFor(1000);
    time->LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(false);
    EXPECT_EQ(pages, (std::vector<std::string>{"openWindow", "lock", "unlock", "membership"}));
    tw.step(1);
    membershipShown = false;
    tw.step(1);
    EXPECT_FALSE(WindowShown());
    splash = false;
    tw.step(0.05);
    EXPECT_FALSE(WindowShown());
    tw.step(0.1);
    EXPECT_TRUE(WindowShown());
    EXPECT_DOUBLE_EQ(window->prize, 10000);
}

// The main game refreshes a server token that is 8 or more days old, once a stamp exists.
TEST_F(TimeManagerTest, AnOldTokenIsRefreshedInTheMainGame) {
    auto* server = tw.spawn<TokenServer>("Server", nullptr);
    const int today = TimeManager::Today();
    struct Case {
        const char* name;
        bool stamp;
        int tokenDay;  // -1: absent
        ENUM_raceType scene;
        int refreshes;
    };
    const Case cases[] = {
        {"no token day", true, -1, ENUM_raceType::central, 0},
        {"seven days", true, today - 7, ENUM_raceType::central, 0},
        {"eight days", true, today - 8, ENUM_raceType::central, 1},
        {"first start", false, today - 30, ENUM_raceType::central, 0},
        {"event game", true, today - 30, ENUM_raceType::space, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UplayerPrefs::DeleteAll();
        server->refreshes = 0;
        GameManager::enumRaceType = c.scene;
        if (c.stamp) {
            UplayerPrefs::SetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting,
                                 TimeManager::CurrentTime_seconds());
            UplayerPrefs::SetInt(ENUM_eventPrefsKeys::TimeInSecondWhenQuitting_e,
                                 TimeManager::CurrentTime_seconds());
        }
        if (c.tokenDay != -1) UplayerPrefs::SetInt(ENUM_prefsKeys::TokenExpTime, c.tokenDay);
        time->LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(false);
        EXPECT_EQ(server->refreshes, c.refreshes);
    }
}

// A warp pays hours of the income; the earnings booster's factor 5 in the income is taken out.
TEST_F(TimeManagerTest, WarpsPayHoursOfIncomeWithoutTheBoosterFactor) {
    auto* booster = tw.spawn<EarningBoosterManager>("Earning", nullptr);
    auto* race = tw.spawn<RacePathManager>("Race", nullptr);
    struct Case {
        double income;
        bool boosted;
    };
    for (const Case& c : {Case{100, false}, Case{500, true}, Case{-100, false}}) {
        SCOPED_TRACE(c.income);
        race->incomePerSec = c.income;
        booster->isTimerRunning = c.boosted;
        CoinManager::quantity = 0;
        TimeWrap::FourHourWrap();
        EXPECT_EQ(CoinManager::quantity, 1440000);
        EXPECT_EQ(TimeWrap::GetCoinByDays(2), c.income > 0 ? 17280000 : -17280000);
    }
    race->incomePerSec = 100;
    booster->isTimerRunning = false;
    CoinManager::quantity = 0;
    TimeWrap::OneDayWrap();
    TimeWrap::TwoDayWrap();
    TimeWrap::DaysWarp(1);
    TimeWrap::HoursWarp(0.5f);
    EXPECT_EQ(CoinManager::quantity, 100.0 * 3600 * (24 + 48 + 24 + 0.5));
}

// The start-up list loads the time away and the speed booster as a new session, the resume list as
// a pause. After 100 s away with 600 s of boost stored: a start restarts the boost's countdown and
// offers the offline coins in their window; a resume pays them at once and only keeps the rest of
// the boost. Swapping the two flags between the lists would keep every name in place.
TEST_F(TimeManagerTest, TheStartupAndResumeListsTellTheTimeAndBoostLoadsWhetherTheGamePaused) {
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    struct Case {
        const char* name;
        std::vector<ManagerSteps::Step> list;
        bool paidAtOnce;
        bool countdownRuns;
    };
    const Case cases[] = {{"start-up", ManagerSteps::StartupLoads(), false, true},
                          {"resume", ManagerSteps::ResumeLoads(), true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UplayerPrefs::SetString(ENUM_prefsKeys::coinQuantity, "0");
        UplayerPrefs::SetInt(ENUM_prefsKeys::SpeedBoosterRemainingTime, 600);
        StampAwayFor(100, "10");
        speed->isTimerRunning = false;
        time->savedPrize = 0;
        for (const auto& step : c.list)
            if (step.run) step.run();
        EXPECT_EQ(TimeManager::absceneSeconds, 100);
        EXPECT_DOUBLE_EQ(CoinManager::quantity, c.paidAtOnce ? 1000 : 0);
        EXPECT_DOUBLE_EQ(time->savedPrize, c.paidAtOnce ? 0 : 1000);
        EXPECT_EQ(speed->remainingTime, 500);
        EXPECT_EQ(speed->isTimerRunning, c.countdownRuns);
    }
}

}  // namespace
