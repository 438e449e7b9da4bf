/*
 * Tests the online services without a network: which achievements are reported, when the start-up
 * window times out, how server calls answer offline, and how the device id is kept. Components are
 * spawned into the fixture's world and its clock is stepped by hand, so the waits take no real
 * time. The achievement tests replace the reporting calls with a recorder, while the others read
 * static state or a callback's answer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "online/force_update_controller.h"
#include "online/google_play_service_manager.h"
#include "online/server_api.h"
#include "online/web_request.h"
#include "tests/support/prefs_scene.h"

namespace {

// Overrides the two calls that report an achievement, so the inherited code still decides what to
// report and the result lands here in call order.
class RecordingPlayService : public GooglePlayServiceManager {
  public:
    void UnlockAchievement(const std::string& id, double progress) override {
        unlocked.emplace_back(id, progress);
    }
    void IncrementalAchievement(const std::string& id, int step) override {
        increments.emplace_back(id, step);
    }
    std::vector<std::pair<std::string, double>> unlocked;
    std::vector<std::pair<std::string, int>> increments;
};

}  // namespace

class OnlineTest : public PrefsSceneTest {};

TEST_F(OnlineTest, LevelAchievementsOnlyAtTheirLevels) {
    auto* service = tw.spawn<RecordingPlayService>("PlayService", nullptr);
    // Runs one level past the last achievement. Comparing the whole list also catches extras:
    // levels such as 15 or 61 must add nothing.
    for (int level = 1; level <= 61; ++level) service->AchivementLevelUpCall(level);
    const std::vector<std::pair<std::string, double>> expected{
        {"level_5_unlock", 100},  {"level_10_unlock", 100}, {"level_20_unlock", 100},
        {"level_30_unlock", 100}, {"level_40_unlock", 100}, {"level_50_unlock", 100},
        {"level_60_unlock", 100}};
    EXPECT_EQ(service->unlocked, expected);
}

TEST_F(OnlineTest, QuestAchievementsOnlyForTheirPairs) {
    auto* service = tw.spawn<RecordingPlayService>("PlayService", nullptr);
    service->AchievementIncrementalAddByQuantity(50, 7, 12);
    service->AchievementIncrementalAddByQuantity(100, 27, 3);
    service->AchievementIncrementalAddByQuantity(50, 11, 1);  // no such achievement
    // With 5000, 20 is a multiple of 10 and reports step 1; 25 is not and reports step 0. A step
    // of 0 is still a call, so it appears in the list, whereas 4000 adds no entry.
    service->AchievementIncrementalAddByGloryQuestItem(5000, 20, 10);
    service->AchievementIncrementalAddByGloryQuestItem(5000, 25, 10);
    service->AchievementIncrementalAddByGloryQuestItem(5000, 25, 0);  // no division by zero
    service->AchievementIncrementalAddByGloryQuestItem(4000, 20, 10);
    const std::vector<std::pair<std::string, int>> expected{{"Get_50_cars_7", 12},
                                                            {"Get_100_cars_in_level_27", 3},
                                                            {"Reach_top_5000", 1},
                                                            {"Reach_top_5000", 0},
                                                            {"Reach_top_5000", 0}};
    EXPECT_EQ(service->increments, expected);
}

// The start-up window closes the gate 25 s of real time after the connection started, unless the
// loading overlay holds it open.
TEST_F(OnlineTest, GateClosesWhenTheStartupWindowPasses) {
    auto* transport = tw.spawn<WebRequest>("Transport", nullptr);
    tw.step(24.9);
    EXPECT_FALSE(WebRequest::GetTimeOutState());
    // Stands for the loading overlay: 25.9 s have now passed, yet the gate must stay open.
    transport->timerStatus = true;
    tw.step(1);
    EXPECT_FALSE(WebRequest::GetTimeOutState());
    EXPECT_FALSE(WebRequest::StartConnectionFailed());
    transport->timerStatus = false;
    // No step in between: once the hold is gone, the time already passed is enough to close the
    // gate.
    EXPECT_TRUE(WebRequest::GetTimeOutState());
    EXPECT_TRUE(WebRequest::StartConnectionFailed());
}

// Without a server the calls answer as with no network: the forced-reward report fails with a
// reason while the gate is open and stays silent once it is closed; a login sets the version gate
// to normal.
TEST_F(OnlineTest, OfflineServerCallsAnswerAsWithoutANetwork) {
    auto* transport = tw.spawn<WebRequest>("Transport", nullptr);
    auto* server = tw.spawn<ServerApi>("Server", nullptr);
    // Stays empty if the callback does not run, which separates silence from an answer of false.
    std::optional<std::pair<bool, std::string>> answer;
    auto report = [&] {
        answer.reset();
        server->StartRoutine(server->ForceRewardReport(
            "7", "1", [&](bool ok, std::string msg) { answer.emplace(ok, std::move(msg)); }));
    };
    report();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->first);
    EXPECT_EQ(answer->second, "Check your internet connection!");

    // Closes the gate by hand in place of waiting out the start-up window.
    transport->timeOutFlag = true;
    report();
    EXPECT_FALSE(answer);

    // Set to another state first, so that the normal state can come from the login alone.
    ForceUpdateController::versionState = ENUM_versionCode::not_intialize;
    server->StartRoutine(server->Authenticate("-1"));
    EXPECT_EQ(ForceUpdateController::versionState, ENUM_versionCode::normal_state);
}

// The device id is made once and kept in the plain preference "DUID".
TEST_F(OnlineTest, DeviceIdIsMadeOnceAndKept) {
    const std::string id = ServerApi::DeviceUniqueIdentifier();
    // The prefix has 8 characters, so the whole id has 8 + 36 = 44.
    EXPECT_EQ(id.size(), std::string("desktop ").size() + 36);
    EXPECT_EQ(ServerApi::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(tw.store->get("DUID"), id);
    // Skips the 8 characters of the prefix and searches the log for the part that identifies the
    // device.
    EXPECT_FALSE(engine::Log::contains(id.substr(8))) << "the device id is never logged";
}
