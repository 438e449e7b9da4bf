#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/daily_reward_day_row.h"
#include "boosters/daily_reward_sixth_day_item_model.h"
#include "boosters/daily_rewards_manager.h"
#include "core/coin_manager.h"
#include "core/time_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/scroll_rect.h"
#include "hud/game_hud_controller.h"
#include "engine/text.h"
#include "gameplay/box_manager.h"
#include "gameplay/parking_lot_manager.h"
#include "online/in_game_notification.h"
#include "tests/boosters/booster_scene.h"
#include "tests/support/fake_server_api.h"

namespace {

// A calendar of `entries` days; day i holds `rewards` of entry i when given, else 1 diamond.
DailRewardResult Calendar(int entries, std::vector<std::vector<ResulRewards>> rewards = {}) {
    DailRewardResult calendar;
    for (int i = 0; i < entries; ++i) {
        ResultDaily day;
        day.day = i + 1;
        day.rewards = i < static_cast<int>(rewards.size()) ? rewards[static_cast<std::size_t>(i)]
                                                           : std::vector<ResulRewards>{{4, 1}};
        calendar.daily.push_back(day);
    }
    return calendar;
}

DailyRewardsUtilities GoodReply(const DailRewardResult& calendar) {
    DailyRewardsUtilities reply;
    reply.dailyRewardModel = DailyRewardModel{200, calendar};
    return reply;
}

class DailyRewardsTest : public BoosterSceneTest {
  protected:
    void SetUp() override {
        BoosterSceneTest::SetUp();
        server = tw.spawn<FakeServerApi>("Server", nullptr);
        StartGame();
        daily = DailyRewardsManager::instance;
        ASSERT_NE(daily, nullptr);
        DailyRewardsManager::FirstTime = false;  // as the tour's opening leaves it
    }

    long long Now() const { return DailyRewardsManager::UnixTimestamp(TimeManager::NetworkDate()); }
    int Position() const { return UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsItem); }
    void SetLastClaim(long long unixSeconds) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsTime, static_cast<int>(unixSeconds));
    }

    // Opens the window with the server answering `reply` and waits for the rows.
    void Open(std::optional<DailyRewardsUtilities> reply) {
        server->dailyRewardsReply = std::move(reply);
        hud->OpenDailyRewardsWindow();
        ASSERT_TRUE(tw.runUntil(2, [&] { return daily->resultUILoeded; }));
        tw.stepFrames(2);
    }
    // Builds the page from `calendar` with the stored position and claim time as they are.
    void Show(const DailRewardResult& calendar) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsFirst, 1);
        daily->SetDailyRewardListUI(calendar);
        tw.stepFrames(2);
    }
    DailyRewardDayRow& Row(int i) const { return *daily->listOfElement.at(static_cast<std::size_t>(i)); }
    std::string ClaimText(int i) const { return Row(i).claimText->text; }
    bool Claimable(int i) const { return Row(i).claimButton->gameObject().activeSelf(); }

    FakeServerApi* server = nullptr;
    DailyRewardsManager* daily = nullptr;
};

TEST_F(DailyRewardsTest, AClaimIsRefusedUntilMoreThanTheIntervalHasPassedByTheNetworkClock) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, 0);
    Show(Calendar(7));
    DiamondManager::quantity = 0;
    SetLastClaim(Now() - 86400);
    daily->OnClickedClaime(1);
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(DiamondManager::quantity, 0);
    EXPECT_EQ(GameHudController::ins->messageText->text, DailyRewardsManager::kTooEarly);

    SetLastClaim(Now() - 86401);
    daily->OnClickedClaime(1);
    EXPECT_EQ(Position(), 1);
    EXPECT_EQ(DiamondManager::quantity, 1);
    EXPECT_NEAR(UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsTime), Now(), 1);
    EXPECT_EQ(server->dailyRewardClaims, std::vector<int>{1});
}

TEST_F(DailyRewardsTest, EachRewardTypeGrantsItsPrizeAndTypesOutsideTheTableAreSkipped) {
    race->incomePerSec = 10;
    struct Case {
        int type;
        const char* grant;
    };
    const Case cases[] = {{1, "earnings"}, {2, "speed"}, {3, "boxes"}, {4, "diamonds"},
                          {5, "boxes"},    {6, "4h"},    {7, "24h"},   {8, "48h"},
                          {0, "none"},     {9, "none"}};
    // Boxes on the lot and those waiting for a free slot.
    const auto boxes = [] {
        return ParkingLotManager::ins->carInBoxByLotIdex.size() +
               BoxManager::ins->bonusBoxQueue.size();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grant + std::string(" type ") + std::to_string(c.type));
        speed->remainingTime = 0;
        earnings->remainingTime = 0;
        DiamondManager::quantity = 0;
        CoinManager::quantity = 0;
        UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, 0);
        SetLastClaim(0);
        Show(Calendar(7, {{{c.type, 3}}}));
        const int speedEvents = tw.analytics->count("Speed_booster_by_DailyReward");
        const std::size_t boxesBefore = boxes();
        daily->OnClickedClaime(1);
        const std::string grant = c.grant;
        EXPECT_EQ(boxes() - boxesBefore, grant == "boxes" ? 3u : 0u);
        EXPECT_EQ(earnings->remainingTime, grant == "earnings" ? 180 : 0);
        if (grant == "earnings") EXPECT_EQ(earnings->GetReewardItem(), ENUM_RewardItems::bySpine);
        EXPECT_EQ(speed->remainingTime, grant == "speed" ? 180 : 0);
        EXPECT_EQ(tw.analytics->count("Speed_booster_by_DailyReward") - speedEvents,
                  grant == "speed" ? 1 : 0);
        EXPECT_EQ(DiamondManager::quantity, grant == "diamonds" ? 3 : 0);
        const double hours = grant == "4h" ? 4 : grant == "24h" ? 24 : grant == "48h" ? 48 : 0;
        EXPECT_NEAR(CoinManager::quantity, race->incomePerSec * hours * 3600, 1e-6)
            << "the quantity of a coin reward is not read";
        EXPECT_EQ(Position(), 1) << "a skipped type still moves the calendar on";
        tw.step(12);  // the label chain runs out
    }
}

TEST_F(DailyRewardsTest, ThePositionWrapsAtTheLastWholeWeek) {
    struct Case {
        int entries;
        int claimed;  // the position claimed
        int next;
    };
    for (const Case c : {Case{14, 13, 0}, Case{14, 5, 6}, Case{10, 6, 0}}) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, position " + std::to_string(c.claimed));
        UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, c.claimed);
        SetLastClaim(0);
        Show(Calendar(c.entries));
        EXPECT_EQ(daily->listOfElement.size(), static_cast<std::size_t>(c.entries / 7 * 7));
        daily->OnClickedClaime(c.claimed + 1);
        EXPECT_EQ(Position(), c.next);
        tw.stepFrames(3);
    }
    // A stored position past the rows (a shorter list came) starts over when the page opens.
    Show(Calendar(10));
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, 9);
    Open(std::nullopt);
    EXPECT_EQ(Position(), 0);
}

TEST_F(DailyRewardsTest, TheListComesFromTheServerOrTheShippedTableAndACorruptCacheIsDropped) {
    // No reply: the shipped table, and the next opening asks again.
    Open(std::nullopt);
    EXPECT_EQ(daily->listOfElement.size(), 28u) << "the shipped table's four weeks";
    EXPECT_FALSE(daily->resultDataLoaded);
    EXPECT_EQ(ClaimText(0), "Claim") << "a new calendar's first entry is claimable at once";
    hud->CloseDailyRewardsWindow();
    Open(GoodReply(Calendar(14)));
    EXPECT_EQ(server->dailyRewardsRequests, 2);
    EXPECT_EQ(daily->listOfElement.size(), 14u) << "the server's list";
    EXPECT_TRUE(daily->resultDataLoaded);
    const auto cached = DailRewardResult::FromJson(UplayerPrefs::GetString(ENUM_prefsKeys::dailyRewardData));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->daily.size(), 14u) << "cached for the next scene";
    hud->CloseDailyRewardsWindow();
    Open(std::nullopt);
    EXPECT_EQ(server->dailyRewardsRequests, 2) << "a taken reply is not asked again in the scene";

    // An error reply: the shipped table, not asked again.
    daily->resultDataLoaded = false;
    DailyRewardsUtilities error;
    error.isError = true;
    daily->TakeDailyRewardList(&error);
    tw.stepFrames(2);
    EXPECT_TRUE(daily->resultDataLoaded);
    EXPECT_EQ(daily->listOfElement.size(), 28u);

    // A cache that does not parse is dropped and the page is built all the same.
    hud->CloseDailyRewardsWindow();
    daily->dailyRewardsListData = "{\"daily\": 5}";
    daily->resultDataLoaded = false;
    daily->resultUILoeded = false;
    Open(std::nullopt);
    EXPECT_EQ(UplayerPrefs::GetFloat(ENUM_prefsKeys::dailyRewardDataSetTime) == -1.0f, false)
        << "the shipped table was cached in its place";
    EXPECT_EQ(daily->listOfElement.size(), 28u);
}

TEST_F(DailyRewardsTest, AFirstOpeningFromTheHudWithoutACachedListClosesAtOnceAndFillsTheCache) {
    DailyRewardsManager::FirstTime = true;
    DailyRewardsManager::dailyStartupHandled = false;
    hud->OpenDailyRewardsWindow();
    EXPECT_FALSE(hud->dailyRewardsWindow->activeSelf());
    EXPECT_TRUE(DailyRewardsManager::dailyStartupHandled);
    tw.stepFrames(3);
    const auto cached = DailRewardResult::FromJson(UplayerPrefs::GetString(ENUM_prefsKeys::dailyRewardData));
    ASSERT_TRUE(cached) << "the request filled the cache for the next opening";
    EXPECT_EQ(cached->daily.size(), 28u);
    hud->OpenDailyRewardsWindow();
    EXPECT_TRUE(hud->dailyRewardsWindow->activeSelf());
    EXPECT_EQ(ClaimText(0), "Claim");
}

TEST_F(DailyRewardsTest, APageOfTwoWeeksHasItsTitlesLayoutRowsAndScrollTarget) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, 0);
    SetLastClaim(0);
    Show(Calendar(14));
    ASSERT_EQ(daily->listOfWeekItem.size(), 2u);
    EXPECT_EQ(Row(0).daysText->text, "Day 1");
    EXPECT_EQ(Row(6).daysText->text, "Day 7");
    EXPECT_EQ(Row(13).daysText->text, "Day 7");
    EXPECT_EQ(daily->rowIndex, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 4, 4, 4, 5, 5, 5, 6}));
    auto* day = dynamic_cast<DailyRewardSixthDayItemModel*>(&Row(1));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->descriptionText->text, "1 " + daily->description[3]);

    // The page scrolls to the current row: rows 1 and 2 jump to the top, row 3 glides to about
    // 0.733, row 8 to the bottom.
    struct Case {
        int position;
        int layoutRow;
        float target;
    };
    for (const Case c : {Case{0, 1, 1.0f}, Case{3, 2, 0.889f}, Case{6, 3, 0.733f}, Case{17, 8, 0.0f}}) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, c.position);
        Show(Calendar(28));
        EXPECT_EQ(daily->indexToSnap, c.layoutRow);
        EXPECT_NEAR(daily->valueToSnap, c.target, 0.002f);
    }
    tw.step(3);
    EXPECT_NEAR(daily->parentScroll->verticalNormalizedPosition(), 0.0f, 0.01f);
}

TEST_F(DailyRewardsTest, TheCurrentRowCountsDownAndOnceItsTimeIsUpOneTapClaimsOnce) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsFirst, 1);
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, 1);
    SetLastClaim(Now() - 86400 + 3600);  // about an hour left
    Open(GoodReply(Calendar(7)));
    EXPECT_FALSE(Claimable(1));
    EXPECT_TRUE(Row(0).dailyClaimedDarkImage->activeSelf()) << "the taken day";
    daily->remainingTime = {1, 0, 0};
    tw.step(1.0);
    EXPECT_EQ(ClaimText(1), "00 : 59 : 59");

    // The time runs out by the network clock: the row is built again, with one listener.
    SetLastClaim(Now() - 86401);
    daily->remainingTime = {0, 0, 1};
    tw.step(2.5);
    ASSERT_TRUE(Claimable(1));
    EXPECT_EQ(ClaimText(1), "Claim");
    EXPECT_EQ(Row(1).claimButton->onClick.listenerCount(), 1);
    DiamondManager::quantity = 0;
    EXPECT_TRUE(Row(1).claimButton->click());
    EXPECT_EQ(DiamondManager::quantity, 1);
    EXPECT_EQ(Position(), 2);
    EXPECT_NE(GameHudController::ins->messageText->text, DailyRewardsManager::kTooEarly)
        << "no second claim refused";
}

TEST_F(DailyRewardsTest, ADayWithoutTheRewardsItsRowShowsOrAnUnknownTypeShowsNothing) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, 0);
    SetLastClaim(0);
    Show(Calendar(7, {{{99, 5}}, {}, {}, {}, {}, {}, {{4, 20}}}));
    auto* unknown = dynamic_cast<DailyRewardSixthDayItemModel*>(&Row(0));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->descriptionText->text, "");
    EXPECT_EQ(unknown->imagePrize->sprite, "");
    EXPECT_EQ(daily->listOfElement.size(), 7u) << "a seventh day of one reward shows one";
}

}  // namespace
