/*
 * Tests the rewarded ad service from request to answer. A request either is refused at once with
 * false, or shows a panel for `kAdSeconds` of real time, then counts the ad and answers true. The
 * fixture records the answer, and the tests compare it with the panel, the busy flag
 * `adIsShowing`, the ad counter and the analytics events. The connection and the outcome setting
 * steer which path a request takes. The last test follows the counter on to the quests badge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/quest_repository.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/reachability.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_scene_builder.h"
#include "online/in_game_notification.h"
#include "store/ads_counter.h"
#include "store/google_moblie_ad_script.h"
#include "tests/support/prefs_scene.h"
#include "tests/support/touch_driver.h"

namespace {

using Ads = GoogleMoblieAdScript;

// The HUD (for its messages), a counter, the ad service and, under everything, a full-screen
// button that counts the clicks reaching it. Online unless a test switches it off.
class AdStandInTest : public PrefsSceneTest {
  protected:
    // The HUD is built because `Message` reads it through `GameHudController::ins`. The service
    // shares the reachability object with the fixture, so a test can go offline later by changing
    // `online`.
    void SetUp() override {
        PrefsSceneTest::SetUp();
        tw.world.services().provide<engine::Reachability>(reachability);
        HudSceneBuilder::Build(tw.world);
        counter = tw.spawn<AdsCounter>("AdsCounter", nullptr);
        ads = tw.spawn<Ads>("GoogleMoblieAdScript", nullptr);
        engine::GameObject* canvas = tw.world.createObject("ClickCanvas");
        // Has to stay below the ad's panel, or the cover would get the clicks that the panel
        // should take.
        canvas->addComponent<engine::Canvas>()->sortingOrder = 50;
        canvas->addComponent<engine::RectTransform>()->stretchToParent();
        engine::GameObject* cover = tw.world.createObject("Cover", canvas);
        cover->addComponent<engine::RectTransform>()->stretchToParent();
        cover->addComponent<engine::Image>();
        button = cover->addComponent<engine::Button>();
        button->onClick.addListener([this] { ++clicks; });
        tw.step(0.1);
    }

    // Asks for an ad; the answer lands in `answer`.
    void Request() {
        // Cleared first, so an answer from an earlier request cannot pass for this one.
        answer.reset();
        ads->ShowRewardBasedAd([this](bool ok) { answer = ok; });
    }
    // A panel that does not exist counts as not shown, so this can be asked before an ad has run.
    bool PanelShown() const {
        return ads->AdPanel() != nullptr && ads->AdPanel()->activeInHierarchy();
    }
    std::string Message() const { return GameHudController::ins->messageText->text; }

    std::shared_ptr<engine::FixedReachability> reachability =
        std::make_shared<engine::FixedReachability>(true);
    AdsCounter* counter = nullptr;
    Ads* ads = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    // Empty while no answer has come, false for a refusal, true for an earned reward.
    std::optional<bool> answer;
};

// The ad runs on real time: a paused game (timeScale 0) still gets its answer, and not before the
// ad has played; while it plays the panel takes every click and a second request is refused.
TEST_F(AdStandInTest, AnAdPlaysOnRealTimeTakesEveryClickAndEarnsItsReward) {
    tw.world.time().timeScale = 0;
    TouchDriver touch(tw.world);
    touch.clickButton(*button);
    // The baseline for the blocked click: without it, an unchanged count could also mean that the
    // button does not work at all.
    ASSERT_EQ(clicks, 1) << "the click target works without an ad";

    const double gameTime = tw.world.time().time;
    const double realStart = tw.world.time().unscaledTime;
    Request();
    EXPECT_TRUE(ads->adIsShowing);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(tw.analytics->count("Show_Video_Ad"), 1);

    std::optional<bool> second;
    ads->ShowRewardBasedAd([&](bool ok) { second = ok; });
    EXPECT_EQ(second, std::optional<bool>(false)) << "busy: refused at once";

    touch.clickButton(*button);
    EXPECT_EQ(clicks, 1) << "the ad's panel takes the click";

    // Stops 0.2 s before the end, where neither the answer nor the count may have arrived; the
    // wait that follows covers the rest.
    tw.step(Ads::kAdSeconds - 0.2);
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(counter->watchedAds, 0);
    ASSERT_TRUE(tw.runUntil(2, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_GE(tw.world.time().unscaledTime - realStart, Ads::kAdSeconds);
    // Exact comparison of doubles holds here, because a time scale of 0 adds nothing to game time.
    EXPECT_EQ(tw.world.time().time, gameTime) << "no game time passed";
    EXPECT_EQ(counter->watchedAds, 1);
    EXPECT_FALSE(ads->adIsShowing);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(tw.analytics->count("Show_Video_Ad"), 2) << "the show and the earned reward";

    touch.clickButton(*button);
    // The count goes from 1 to 2 and not to 3: the click taken by the panel is lost, not delivered
    // late.
    EXPECT_EQ(clicks, 2) << "clicks reach the game again";
}

struct RefusedCase {
    const char* name;
    bool online;
    // Written to the service's outcome setting before the request.
    const char* outcome;
    const char* message;  // shown on the HUD, empty for none
    // Expected count of `Dont_Show_Video_Ad`: 1 when no video is loaded, 0 when offline or when
    // the show fails.
    int noVideoEvents;
};

class RefusedAds : public AdStandInTest, public ::testing::WithParamInterface<RefusedCase> {};

// Every refusal answers false at once, counts nothing, shows no panel and frees the service.
TEST_P(RefusedAds, AnswerFalseAtOnce) {
    const RefusedCase& c = GetParam();
    reachability->online = c.online;
    tw.settings->set(Ads::kOutcomeSetting, c.outcome);
    Request();
    // Checked without a step, so the refusal has to come during the request itself.
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_FALSE(ads->adIsShowing);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(tw.analytics->count("Dont_Show_Video_Ad"), c.noVideoEvents);
    // Runs past the length of an ad, so a reward that came late would show in the counter.
    tw.step(Ads::kAdSeconds + 1);
    EXPECT_EQ(counter->watchedAds, 0);
}

// The offline case keeps the outcome "reward", so the connection alone causes its refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedAds,
    ::testing::Values(RefusedCase{"Offline", false, "reward", Ads::kOfflineMessage, 0},
                      RefusedCase{"NoVideo", true, "no_video", Ads::kNoVideoMessage, 1},
                      RefusedCase{"FailsToShow", true, "fail", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Availability is about loading, not showing: "fail" still counts as available, since that ad
// breaks down when it is shown. An unknown outcome also counts as available.
TEST_F(AdStandInTest, AVideoIsAvailableOnlineUnlessNoneIsLoaded) {
    struct Case {
        bool online;
        const char* outcome;
        bool available;
    };
    for (const Case& c : {Case{true, "reward", true}, Case{true, "fail", true},
                          Case{true, "no_video", false}, Case{false, "reward", false},
                          Case{true, "something else", true}}) {
        reachability->online = c.online;
        tw.settings->set(Ads::kOutcomeSetting, c.outcome);
        EXPECT_EQ(ads->CheckVideoAvailability(), c.available) << c.online << " " << c.outcome;
    }
    tw.world.services().provide<engine::Reachability>(nullptr);
    // Puts back an outcome that was available online, so the missing service is what makes the
    // answer false.
    tw.settings->set(Ads::kOutcomeSetting, "reward");
    EXPECT_FALSE(ads->CheckVideoAvailability()) << "no reachability service: offline";
}

// A feature whose callback fails must not leave the service busy for the next one.
TEST_F(AdStandInTest, ACallbackThatThrowsLeavesTheServiceFree) {
    ads->ShowRewardBasedAd([](bool) { throw std::runtime_error("CUSTOM ERROR! test"); });
    // The limit of 5 must stay above `kAdSeconds`, or the wait would end before the ad does.
    ASSERT_TRUE(tw.runUntil(5, [&] { return !ads->adIsShowing; }));
    Request();
    EXPECT_TRUE(ads->adIsShowing);
    ASSERT_TRUE(tw.runUntil(5, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer, std::optional<bool>(true));
    // Both ads count, including the one whose callback threw.
    EXPECT_EQ(counter->watchedAds, 2);
}

// The third watched ad of the day marks the quests badge, shown when the game resumes.
TEST_F(AdStandInTest, TheThirdWatchedAdShowsTheQuestsBadgeAtTheNextResume) {
    auto* quests = tw.spawn<QuestRepository>("Quests", nullptr);
    STRUCT_quest open;
    open.Status = ENUM_questStatus::available;
    // The first entry is the ads quest; it must be open for the third ad to set the mark.
    quests->DailyQuest.assign(2, open);
    auto* badges = tw.spawn<InGameNotification>("Badges", nullptr);
    badges->questTag = tw.world.createObject("QuestTag", nullptr, false);
    // Calls the counter directly, which gives the same count without playing ads.
    for (int i = 0; i < 2; ++i) counter->SetWatchedAds();
    EXPECT_FALSE(badges->adsVideo);
    counter->SetWatchedAds();
    EXPECT_TRUE(badges->adsVideo);
    // Going to the background shows nothing; the resume turns the mark into a visible tag and
    // clears it.
    badges->OnApplicationPause(true);
    EXPECT_FALSE(badges->questTag->activeSelf());
    badges->OnApplicationPause(false);
    EXPECT_TRUE(badges->questTag->activeSelf());
    EXPECT_FALSE(badges->adsVideo);

    quests->DailyQuest.front().Status = ENUM_questStatus::done;
    // The resume had cleared the mark, so a true value here could come from this ad alone.
    counter->SetWatchedAds();
    EXPECT_FALSE(badges->adsVideo) << "the ads quest of the day is done";
}

}  // namespace
