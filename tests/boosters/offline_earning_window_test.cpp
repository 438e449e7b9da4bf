#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "boosters/offline_earning_manager.h"
#include "boosters/offline_earning_window_builder.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/enum_event_prefs_keys.h"
#include "core/enum_prefs_keys.h"
#include "core/game_manager.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "hud/game_hud_manager.h"
#include "store/google_moblie_ad_script.h"
#include "store/member_ship_manager.h"
#include "tests/boosters/booster_scene.h"

namespace {

// An ad service whose readiness and answer the test sets.
class OfflineAds : public GoogleMoblieAdScript {
  public:
    void ShowRewardBasedAd(std::function<void(bool)> callBack) override {
        ++requests;
        callBack(success);
    }
    bool CheckVideoAvailability() const override { return ready; }
    bool success = true;
    bool ready = false;
    int requests = 0;
};

class OfflineWindowTest : public BoosterSceneTest {
  protected:
    void TearDown() override {
        GameManager::enumRaceType = ENUM_raceType::central;
        BoosterSceneTest::TearDown();
    }
    // The scene's window, shown (its opening steps run) and filled.
    void Open(double prize, int away, bool particles = true) {
        ASSERT_NE(GameHudManager::ins, nullptr);
        window = GameHudManager::ins->offlineEarningManager;
        ASSERT_NE(window, nullptr);
        window->gameObject().setActive(false);
        window->gameObject().setActive(true);
        window->SetOfflineErarningPrize(prize, particles, away);
    }
    OfflineAds* UseFakeAds() {
        if (GoogleMoblieAdScript::ins != nullptr) {
            tw.world.destroy(&GoogleMoblieAdScript::ins->gameObject());
            tw.stepFrames(1);
        }
        return tw.spawn<OfflineAds>("Ads", nullptr);
    }
    void SetMember(bool member) {
        if (MemberShipManager::ins == nullptr)
            tw.world.createObject("MemberShipManager")->addComponent<MemberShipManager>();
        MemberShipManager::ins->isMember = member;
    }
    bool Shown() const { return window->gameObject().activeSelf(); }
    bool BonusShown() const { return window->IncrementPercentage->gameObject().activeInHierarchy(); }
    std::string AdAnswer() const {
        for (const auto& event : tw.analytics->events)
            if (event.name == "Offline_earning_by_Ads" && event.parameter == "Ads_Callback")
                return std::get<std::string>(event.value);
        return "";
    }
    // Steps until the coins reach `coins` (the close pays after a short delay).
    bool PaidUpTo(double coins) {
        return tw.runUntil(3, [coins] { return CoinManager::quantity >= coins; });
    }

    static constexpr double kNewPlayerCoins = 20000;
    OfflineEarningManager* window = nullptr;
};

}  // namespace

// The bonus line: 2.5 % a tycoon level, 20 more for a member, hidden at 0.
TEST_F(OfflineWindowTest, TheBonusLineAddsTheTycoonLevelAndTheMembership) {
    StartGame();
    ASSERT_NE(TycoonBoosterManager::ins, nullptr);
    struct Case {
        bool member;
        int level;
        const char* line;  // null: hidden
    };
    for (const Case& c : {Case{true, 4, "+30%"}, Case{false, 0, nullptr}, Case{false, 1, "+2.5%"}}) {
        SCOPED_TRACE(std::string(c.member ? "member" : "non-member") + " level " +
                     std::to_string(c.level));
        SetMember(c.member);
        TycoonBoosterManager::ins->offlineEarningCurrentLevel = c.level;
        Open(1000, 600);
        EXPECT_EQ(BonusShown(), c.line != nullptr);
        if (c.line != nullptr) {
            EXPECT_EQ(window->IncrementPercentage->text, c.line);
        }
    }
}

// A member's slider measures against 24 hours and says so; others keep the scene's 2-hour marks.
TEST_F(OfflineWindowTest, TheSliderMeasuresTheAbsenceAgainstTheCap) {
    StartGame();
    SetMember(false);
    Open(1000, 3600);
    EXPECT_FLOAT_EQ(window->slider->value(), 0.5f);
    EXPECT_EQ(window->sliderTime1->text, "1:00 H");
    EXPECT_EQ(window->sliderTime2->text, "2:00 H");
    Open(1000, -20);
    EXPECT_FLOAT_EQ(window->slider->value(), 0);

    SetMember(true);
    Open(1000, 30 * 3600);
    EXPECT_FLOAT_EQ(window->slider->value(), 1);
    EXPECT_EQ(window->sliderTime1->text, "12:00 H");
    EXPECT_EQ(window->sliderTime2->text, "24:00 H");
    EXPECT_NE(window->description->text.find("<color=#FFCF00>full after 24 hours</color>,\n"),
              std::string::npos);
    EXPECT_EQ(window->offlineEarning->text, "+" + CommonFunctions::GetShowableCoinWithUnit(1000));
}

TEST(OfflineRatio, DrawsMapToTheirMultipliers) {
    for (const auto& [draw, ratio] : {std::pair{1, 2}, {50, 2}, {51, 5}, {70, 5}, {71, 3}, {100, 3}})
        EXPECT_EQ(OfflineEarningManager::RatioForDraw(draw), ratio) << "draw " << draw;
}

// Each opening draws its multiplier from the world's generator, and the ad amount follows it.
TEST_F(OfflineWindowTest, TheMultiplierComesFromTheWorldsGenerator) {
    StartGame();
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        tw.world.random().seed(seed);
        engine::Random same(seed);
        const int ratio = OfflineEarningManager::RatioForDraw(same.range(1, 101));
        Open(1000, 600);
        EXPECT_EQ(window->ratioAds, ratio) << "seed " << seed;
        EXPECT_EQ(window->ratioText->text, "x" + std::to_string(ratio));
        EXPECT_EQ(window->adsButtenText->text,
                  CommonFunctions::GetShowableCoinWithUnit(1000.0 * ratio));
    }
}

// The ad button stays off until the check sees an ad, looking again every 0.8 s.
TEST_F(OfflineWindowTest, TheAdButtonEnablesOnceAnAdIsReady) {
    StartGame();
    OfflineAds* ads = UseFakeAds();
    Open(1000, 600);
    tw.step(2.0);
    EXPECT_FALSE(window->adsButton->interactable);
    EXPECT_TRUE(window->adsCheck->activeSelf());
    ads->ready = true;
    EXPECT_TRUE(tw.runUntil(1, [&] { return window->adsButton->interactable; }));
    EXPECT_FALSE(window->adsCheck->activeSelf());
}

TEST_F(OfflineWindowTest, AWatchedAdPaysThePrizeTimesTheMultiplierAFailedOneKeepsTheWindow) {
    StartGame();
    OfflineAds* ads = UseFakeAds();
    Open(1000, 600);
    const double before = CoinManager::quantity;
    ads->success = false;
    window->AdsButton();
    EXPECT_EQ(ads->requests, 1);
    EXPECT_EQ(AdAnswer(), "False");
    tw.step(1.0);
    EXPECT_TRUE(Shown());
    EXPECT_LT(CoinManager::quantity, before + 1000);

    tw.analytics->events.clear();
    ads->success = true;
    const double ratio = window->ratioAds;
    window->AdsButton();
    EXPECT_EQ(AdAnswer(), "True");
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(PaidUpTo(before + 1000 * ratio));
}

// Memberships are sold in the main game: there the button pays the prize and opens the
// membership window; in the event game it shows the notice that says so, and the window stays.
TEST_F(OfflineWindowTest, TheMembershipButtonOpensTheMembershipInTheMainGameAndTheNoticeElsewhere) {
    StartGame();
    struct Case {
        ENUM_raceType scene;
        bool windowStays;
    };
    for (const Case& c : {Case{ENUM_raceType::space, true}, Case{ENUM_raceType::thunder, true},
                          Case{ENUM_raceType::central, false}}) {
        SCOPED_TRACE(static_cast<int>(c.scene));
        GameManager::enumRaceType = ENUM_raceType::central;
        hud->CloseAllWindows();
        hud->CloseForceMainSceneWindow();
        tw.step(1.0);
        Open(1000, 600);
        const double before = CoinManager::quantity;
        GameManager::enumRaceType = c.scene;
        window->OpenMemberShipButton();
        EXPECT_EQ(Shown(), c.windowStays);
        ASSERT_NE(hud->forceMainSceneWindow, nullptr);
        ASSERT_NE(hud->MemberWindow, nullptr);
        EXPECT_EQ(hud->forceMainSceneWindow->activeInHierarchy(), c.windowStays);
        EXPECT_EQ(hud->MemberWindow->activeInHierarchy(), !c.windowStays);
        if (c.windowStays) {
            tw.step(1.0);
            EXPECT_LT(CoinManager::quantity, before + 1000);
        } else {
            EXPECT_TRUE(PaidUpTo(before + 1000));
        }
    }
}

TEST_F(OfflineWindowTest, TheDiamondShopButtonPaysThePrizeAndOpensTheShop) {
    StartGame();
    Open(1000, 600);
    const double before = CoinManager::quantity;
    window->OpenDiamondShopButton();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(hud->DiamondShopWindow->activeInHierarchy());
    EXPECT_TRUE(PaidUpTo(before + 1000));
}

// A start 1000 s after the quit shows the window with the whole amount and pays nothing before
// the player collects.
TEST_F(OfflineWindowTest, AStartAfterAnAbsenceOpensTheWindowAndPaysOnlyAtTheCollect) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting,
                         TimeManager::CurrentTime_seconds() - 1000);
    UplayerPrefs::SetString(ENUM_prefsKeys::LatestCoinEstimation, "10");
    StartGame();
    window = GameHudManager::ins->offlineEarningManager;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tw.runUntil(10, [&] { return Shown() && window->prize > 0; }));
    EXPECT_NEAR(window->prize, 10000, 10);  // the clock may tick a second meanwhile
    EXPECT_FALSE(engine::Log::contains("offline coins paid at once"));
    const double before = CoinManager::quantity;
    EXPECT_LT(before, kNewPlayerCoins + window->prize / 2);  // a few seconds of racing at most
    const double prize = window->prize;
    window->CloseButton();
    EXPECT_TRUE(PaidUpTo(before + prize));
}

// The event game keeps its own quit stamp and income, and its window does not wait for the main
// game's membership window or splash page: a start there after 1000 s away opens it with the
// event game's amount, pays nothing before the collect and the whole amount at it.
TEST_F(OfflineWindowTest, AnEventGameStartAfterAnAbsenceOpensTheWindowAndPaysOnlyAtTheCollect) {
    StartGame();
    hud->CloseAllWindows();
    tw.step(1.0);
    GameManager::enumRaceType = ENUM_raceType::thunder;
    const int now = TimeManager::CurrentTime_seconds();
    UplayerPrefs::SetInt(ENUM_prefsKeys::TimeInSecondWhenQuitting, now - 5000);
    UplayerPrefs::SetString(ENUM_prefsKeys::LatestCoinEstimation, "99");
    UplayerPrefs::SetInt(ENUM_eventPrefsKeys::TimeInSecondWhenQuitting_e, now - 1000);
    UplayerPrefs::SetString(ENUM_eventPrefsKeys::LatestCoinEstimation_e, "10");
    TimeManager& time = *TimeManager::ins;
    time.links.membershipWindowShown = [] { return true; };
    time.links.splashShown = [] { return true; };
    window = GameHudManager::ins->offlineEarningManager;
    ASSERT_NE(window, nullptr);
    const double before = CoinManager::quantity;

    time.LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(false);
    ASSERT_TRUE(tw.runUntil(1, [&] { return Shown() && window->prize > 0; }));
    EXPECT_NEAR(window->prize, 10000, 10);  // the clock may tick a second meanwhile
    EXPECT_EQ(window->offlineEarning->text,
              "+" + CommonFunctions::GetShowableCoinWithUnit(window->prize));
    EXPECT_TRUE(window->activeParticle);
    EXPECT_FALSE(engine::Log::contains("offline coins paid at once"));
    tw.step(1.0);
    EXPECT_LT(CoinManager::quantity, before + window->prize / 2);  // a few seconds of racing

    const double atCollect = CoinManager::quantity;
    const double prize = window->prize;
    window->CloseButton();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(PaidUpTo(atCollect + prize));
}
