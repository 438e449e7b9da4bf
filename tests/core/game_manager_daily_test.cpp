#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "core/development_manager.h"
#include "core/ntp_date.h"
#include "engine/log.h"
#include "online/game_notifications_manager.h"
#include "online/in_game_notification.h"
#include "store/member_ship_manager.h"
#include "tests/core/game_manager_fixture.h"

namespace {

constexpr const char* kCalendar = R"({"daily":[{"day":1,"rewards":[{"type":4,"quantity":10}]}]})";
constexpr int kClaimInterval = 86400;

}  // namespace

class ReminderTest : public GameManagerTest {
  protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        tw.spawn<GameNotificationsManager>("Notifications", nullptr);
        gm = SpawnManager();
        ProbeAllLists(gm);
        tw.stepFrames(1);
    }

    // Stores the last claim so that the next one is due `seconds` from now (on a whole second).
    void DailyDueIn(double seconds) {
        tw.clock->setUnix(std::floor(tw.clock->unixSeconds()));
        const double now = tw.clock->unixSeconds();
        UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsTime,
                             static_cast<int>(now + seconds) - kClaimInterval);
    }

    GameManager* gm = nullptr;
};

// A member is reminded of the stopped earnings after a day, anyone else after two hours.
TEST_F(ReminderTest, OfflineReminderAfter1440MinutesForMembersAnd120Otherwise) {
    for (const bool member : {true, false}) {
        SCOPED_TRACE(member ? "member" : "non-member");
        auto* membership = tw.spawn<MemberShipManager>("Membership", nullptr);
        membership->isMember = member;
        tw.world.pause(true);

        const auto offline = notifications->pendingOn("Offline_id");
        ASSERT_EQ(offline.size(), 1u);
        EXPECT_DOUBLE_EQ(offline[0].fireAfterSeconds, (member ? 1440 : 120) * 60.0);
        EXPECT_EQ(offline[0].title, "You've been stopped earning 🥺");
        EXPECT_EQ(offline[0].text, "Come Back Now To Stop Wasting Money.");
        EXPECT_EQ(offline[0].smallIcon, "icon_1");
        EXPECT_EQ(offline[0].largeIcon, "icon_offline");

        tw.world.pause(false);
        tw.world.destroy(&membership->gameObject());
        tw.stepFrames(1);
    }
}

// Resume cancels what pause scheduled; quit schedules again.
TEST_F(ReminderTest, ResumeCancelsTheRemindersAndQuitSchedulesThem) {
    tw.world.pause(true);
    EXPECT_EQ(notifications->pending().size(), 1u);
    tw.world.pause(false);
    EXPECT_TRUE(notifications->pending().empty());
    tw.world.quit();
    EXPECT_EQ(notifications->pendingOn("Offline_id").size(), 1u);
}

struct DailyCase {
    const char* name;
    double dueInSeconds;
    int expectedMinutes;  // 0: no daily reminder
};

class DailyReminderCases : public ReminderTest, public ::testing::WithParamInterface<DailyCase> {};

// Whole minutes until the next claim; fewer than 2 schedule nothing.
TEST_P(DailyReminderCases, SchedulesTheDailyReminderOnlyFromTwoMinutes) {
    const DailyCase& c = GetParam();
    DailyDueIn(c.dueInSeconds);
    tw.world.pause(true);
    const auto daily = notifications->pendingOn("DailyReward_Id");
    if (c.expectedMinutes == 0) {
        EXPECT_TRUE(daily.empty());
        return;
    }
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_DOUBLE_EQ(daily[0].fireAfterSeconds, c.expectedMinutes * 60.0);
    EXPECT_EQ(daily[0].title, "You're daily reward is ready.");
    EXPECT_EQ(daily[0].text, "Click here to claim your daily reward");
    EXPECT_EQ(daily[0].largeIcon, "icon_daily");
}

INSTANTIATE_TEST_SUITE_P(
    DueTimes, DailyReminderCases,
    ::testing::Values(DailyCase{"OneMinuteFiftyNine", 119, 0}, DailyCase{"TwoMinutes", 120, 2},
                      DailyCase{"TwoHoursThreeMinutes", 2 * 3600 + 3 * 60 + 30, 123},
                      DailyCase{"AlreadyDue", -500, 0},
                      DailyCase{"ThreeDays", 3 * 86400.0, 3 * 1440}),
    [](const ::testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.name); });

// Without a stored claim time the next claim lies in the past: no daily reminder.
TEST_F(ReminderTest, NoStoredClaimSchedulesNoDailyReminder) {
    tw.world.pause(true);
    EXPECT_TRUE(notifications->pendingOn("DailyReward_Id").empty());
}

struct HasRewardCase {
    const char* name;
    const char* calendar;  // null: absent
    double dueInSeconds;
    bool expected;
};

class HasRewardCases : public ReminderTest, public ::testing::WithParamInterface<HasRewardCase> {};

// A reward is claimable when a calendar is stored and the claim time has come; a stored
// calendar that does not parse answers false instead of failing.
TEST_P(HasRewardCases, AnswersWhetherADailyRewardCanBeClaimed) {
    const HasRewardCase& c = GetParam();
    if (c.calendar != nullptr) UplayerPrefs::SetString(ENUM_prefsKeys::dailyRewardData, c.calendar);
    DailyDueIn(c.dueInSeconds);
    EXPECT_EQ(gm->HasReward(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Calendars, HasRewardCases,
                         ::testing::Values(HasRewardCase{"Absent", nullptr, -10, false},
                                           HasRewardCase{"Empty", "", -10, false},
                                           HasRewardCase{"Due", kCalendar, -10, true},
                                           HasRewardCase{"DueThisSecond", kCalendar, 0.5, true},
                                           HasRewardCase{"NotYet", kCalendar, 61, false},
                                           HasRewardCase{"NotJson", "{\"daily\":[", -10, false},
                                           HasRewardCase{"NotAnObject", "[1,2]", -10, false},
                                           HasRewardCase{"DailyNotAList", "{\"daily\":5}", -10,
                                                         false}),
                         [](const ::testing::TestParamInfo<HasRewardCase>& info) {
                             return std::string(info.param.name);
                         });

// The reward and its reminder count by the network clock, as the daily window does: with the
// network an hour ahead of the device, a claim due in 30 device minutes is due now, and one due
// in 90 is reminded of after 30.
TEST_F(ReminderTest, TheDailyRewardCountsByTheNetworkClock) {
    auto* ntp = tw.spawn<NTPDate>("NTPDate", nullptr);
    UplayerPrefs::SetString(ENUM_prefsKeys::dailyRewardData, kCalendar);
    DailyDueIn(30 * 60);
    ntp->isTimeInitialized = true;
    ntp->ntpDate = NTPDate::TimePoint(std::chrono::seconds(
                       static_cast<long long>(tw.clock->unixSeconds()) + 3600));
    ntp->updateTime = tw.world.time().realtimeSinceStartup();
    EXPECT_TRUE(gm->HasReward());

    DailyDueIn(90 * 60);
    tw.world.pause(true);
    const auto daily = notifications->pendingOn("DailyReward_Id");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_NEAR(daily[0].fireAfterSeconds, 30 * 60.0, 60.0);
}

// The daily window opens at start-up only once a cloud upload has been done (never on a fresh
// store), when a reward is due, and in the main game; the decision shows the badge.
TEST_F(ReminderTest, ShowDailyInStartupNeedsAnUploadADueRewardAndTheMainGame) {
    auto* dev = tw.spawn<DevelopmentManager>("Development", nullptr);
    dev->DailyRewardStartLevel = 1;
    auto* badges = tw.spawn<InGameNotification>("Badges", nullptr);
    UplayerPrefs::SetString(ENUM_prefsKeys::dailyRewardData, kCalendar);
    DailyDueIn(-10);
    EXPECT_FALSE(gm->ShowDailyInStartup());
    EXPECT_FALSE(badges->dailyRewardTagShown);

    UplayerPrefs::SetInt(ENUM_prefsKeys::UpdateGameInfoSet, 1);
    GameManager::enumRaceType = ENUM_raceType::thunder;
    EXPECT_FALSE(gm->ShowDailyInStartup());
    GameManager::enumRaceType = ENUM_raceType::central;
    EXPECT_TRUE(gm->ShowDailyInStartup());
    EXPECT_TRUE(badges->dailyRewardTagShown);

    dev->ActivateDailyReward = false;
    EXPECT_FALSE(gm->ShowDailyInStartup());
}

struct VersionCase {
    const char* app;
    const char* last;
    bool forced;
};

class VersionCases : public ::testing::TestWithParam<VersionCase> {};

// Numeric comparison of the first three parts; texts that do not parse never force an update.
TEST_P(VersionCases, ForcesAnUpdateOnlyForAnOlderApp) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(GameManager::VersionForcedUpdate(c.app, c.last), c.forced)
        << c.app << " against " << c.last;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCases,
    ::testing::Values(VersionCase{"1.2.10", "1.2.9", false}, VersionCase{"1.2.9", "1.2.10", true},
                      VersionCase{"1.3.0", "1.2.9", false}, VersionCase{"1.2.3", "1.2.3.4", false},
                      VersionCase{"1.2.3", "1.2.3", false}, VersionCase{"1.02.3", "1.2.3", false},
                      VersionCase{"0.9.9", "1.0.0", true}, VersionCase{"2.0.0", "10.0.0", true},
                      VersionCase{"1.2.3.9", "1.2.4", true}, VersionCase{"1.2", "1.3.0", false},
                      VersionCase{"1.3.0", "1.2", false}, VersionCase{"1.x.0", "1.3.0", false},
                      VersionCase{"1.2.0", "1.2.", false}, VersionCase{"1.2.0", "1.2.40000", false},
                      VersionCase{"", "1.0.0", false}, VersionCase{"abc", "abc", false}));
