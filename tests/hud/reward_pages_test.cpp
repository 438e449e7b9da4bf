/*
 * Checks the order in which reward pages take the board and give it back, and what the level-up
 * page shows and pays. The tests ask Order() for pages, press the pages' own buttons through Click
 * and step a simulated clock, because a waiting page appears a short while after the one before it
 * closes. While a page is shown or waiting the board must stay shut, so BoardOpen() is checked in
 * the gaps as well as while pages are up. The later tests drive the level-up page alone, from its
 * track of diamond markers to the rewards that closing it releases. Level, cars and balances are
 * state shared with the managers, so the tests set the level and car that their outcome depends
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/common_functions.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/game_hud_controller.h"
#include "store/show_room_offer.h"
#include "tests/hud/reward_pages_fixture.h"

namespace {

// ---- the unlocked-car page ----

TEST_F(RewardPagesTest, UnlockedCarPageShowsTheNewCarAndLocksTheBoardUntilItsButton) {
    // The argument is a position counted from 0, so 3 means car 4; that is why the checks below
    // read car 4, the title "Lvl.4" and a slider value of 4.
    Order().ShowUnlockedPage(3);
    ASSERT_TRUE(UnlockedShown());
    EXPECT_TRUE(Order().isUnlockedCar);
    EXPECT_TRUE(Hud().openWindow);
    EXPECT_FALSE(BoardOpen());
    EXPECT_FALSE(GameHudController::ins->TopStatistic->activeSelf());

    const STRUCT_car car = CarRepository::GetCarByIndex(4);
    const UnlockedCarHudController& page = UnlockedPage();
    EXPECT_EQ(page.carName->text, "Lvl.4 " + car.name);
    // The divisor is 60 / movementSpeed and the result is rounded down before it is formatted: a
    // coinEarning of 10 at speed 20 gives 10 / 3, shown as 3. Writing 60.0 keeps the division from
    // truncating.
    const double perSecond = std::floor(car.coinEarning / (60.0 / car.movementSpeed));
    EXPECT_EQ(page.carEarningText->text,
              CommonFunctions::GetShowableCoinWithUnit(perSecond) + "/sec");
    EXPECT_FLOAT_EQ(page.EarningsSlider->value(), 4);
    EXPECT_FLOAT_EQ(page.EarningsSlider->maxValue(), static_cast<float>(CarRepository::carsLength));
    EXPECT_TRUE(page.nextCarPack->activeSelf());

    Click(page.closeButton);
    EXPECT_FALSE(UnlockedShown());
    EXPECT_FALSE(Order().isUnlockedCar);
    EXPECT_FALSE(Hud().openWindow);
    EXPECT_TRUE(BoardOpen());
    EXPECT_TRUE(GameHudController::ins->TopStatistic->activeSelf());
}

// The popup's confirm closes it and opens the board even when its payment fails (here: no lucky
// spin in the scene).
TEST_F(RewardPagesTest, AFailingPaymentStillClosesThePopupAndOpensTheBoard) {
    Popup().SetCongratulatonEvent(ENUM_luckyBonus::_4h);
    // The lock has to be seen first, or finding the board open after the click would prove
    // nothing.
    ASSERT_FALSE(BoardOpen());
    Click(Popup().CongratulatonGuiManager->confirmButton->getComponent<engine::Button>());
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(BoardOpen());
    // The log line proves that the payment was really attempted and failed, rather than skipped.
    EXPECT_TRUE(engine::Log::contains("no LuckySpinMechanism in the scene"));
}

TEST_F(RewardPagesTest, NoPreviewWhenTheNewCarIsTheLast) {
    // Positions end at carsLength - 1, so no car follows this one and there is nothing to preview.
    Order().ShowUnlockedPage(CarRepository::carsLength - 1);
    EXPECT_FALSE(UnlockedPage().nextCarPack->activeSelf());
    // One position earlier still has a successor, which pins the limit exactly. The page is still
    // open from the first call, so the preview must also change without a close in between.
    Order().ShowUnlockedPage(CarRepository::carsLength - 2);
    EXPECT_TRUE(UnlockedPage().nextCarPack->activeSelf());
}

// One row of inputs for HandsOverToRateUs with its expected answer; a false mainScene stands for
// the event scene.
struct HandOverCase {
    int level, lastFreeCar, rateFlag;
    bool mainScene, handsOver;
};

TEST(RateUsHandOverTest, FollowsTheLevelTheCarTheStateAndTheScene) {
    // Level 4 is too low where level 5 passes with the same car. Car 9 is refused although 3, 18
    // and 27 are accepted, so being a multiple of three is not enough. rateFlag 2 still hands over
    // and 3 does not.
    const std::vector<HandOverCase> cases = {
        {5, 3, 0, true, true},   {4, 3, 0, true, false}, {5, 9, 0, true, false},
        {5, 18, 0, true, true},  {5, 27, 2, true, true}, {5, 6, 3, true, false},
        {5, 6, 0, false, false}, {5, 7, 0, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnlockedCarHudController::HandsOverToRateUs(c.level, c.lastFreeCar, c.rateFlag,
                                                              c.mainScene),
                  c.handsOver)
            << "level " << c.level << ", car " << c.lastFreeCar << ", rateFlag " << c.rateFlag
            << (c.mainScene ? ", main" : ", event");
}

// A merge of two level-5 cars at level 5 unlocks car 6 and climbs a level: the unlocked-car page,
// then the rate-us window, then the level-up page, each only once the one before is closed, and
// the board stays shut from the first page to the last.
TEST_F(RewardPagesTest, PagesOpenInTurnUnlockedCarThenRateUsThenLevelUp) {
    SetLevel(5);
    rateUs->rateFlag = 0;
    CarRepository::SetLastFreeCar(6);
    // Position 5 is car 6, the same car that SetLastFreeCar names. The page opens while the level
    // is 5 and closes at level 6, as in a merge whose experience arrives after the unlock.
    Order().ShowUnlockedPage(5);
    SetLevel(6);
    Order().ShowLevelUpPage(6);
    // A released page appears within 0.2 s further down, so a full second is ample time for a
    // level-up page that failed to wait to give itself away.
    tw.step(1);
    EXPECT_TRUE(UnlockedShown());
    EXPECT_FALSE(LevelUpShown()) << "waits for the unlocked-car page";

    Click(UnlockedPage().closeButton);
    EXPECT_TRUE(RateUsShown());
    EXPECT_TRUE(Order().isUnlockedCar) << "the rate-us window holds the order";
    tw.step(0.5);
    EXPECT_FALSE(LevelUpShown()) << "waits for the rate-us window";
    EXPECT_FALSE(BoardOpen());
    EXPECT_TRUE(Hud().openWindow);

    Click(Hud().rateUsWindow->getComponentInChildren<engine::Button>());
    EXPECT_FALSE(RateUsShown());
    // For a moment no page is shown at all; the board must stay shut through that gap too, or the
    // player could move cars between two pages.
    EXPECT_FALSE(BoardOpen()) << "the waiting level-up page keeps the board";
    ASSERT_TRUE(tw.runUntil(0.2, [] { return LevelUpShown(); }));
    EXPECT_TRUE(Order().isLevelUp);
    EXPECT_EQ(LevelUpPage().levelText->text, "6");
    EXPECT_FALSE(BoardOpen());

    Click(LevelUpPage().closeButton);
    EXPECT_FALSE(LevelUpShown());
    EXPECT_FALSE(Order().isLevelUp);
    EXPECT_TRUE(BoardOpen());
    EXPECT_FALSE(Hud().openWindow);
}

TEST_F(RewardPagesTest, UnlockedCarPageWithoutHandOverReleasesTheWaitingLevelUpPage) {
    // At level 5 car 3 would hand over, as the first row of the table above shows, so level 4 is
    // enough to send the order straight on to the level-up page.
    SetLevel(4);
    CarRepository::SetLastFreeCar(3);
    Order().ShowUnlockedPage(2);
    Order().ShowLevelUpPage(4);
    tw.step(0.5);
    Click(UnlockedPage().closeButton);
    EXPECT_FALSE(RateUsShown()) << "car 3 hands over only from level 5";
    EXPECT_FALSE(BoardOpen());
    ASSERT_TRUE(tw.runUntil(0.2, [] { return LevelUpShown(); }));
}

TEST_F(RewardPagesTest, TheSaleCarWaitsForTheUnlockedCarPage) {
    auto* offer = tw.spawn<ShowRoomOffer>("SaleCar", nullptr);
    // The popup object starts inactive, so finding it active later can only be the offer's doing.
    offer->showOfferSalesObj = tw.world.createObject("SaleCarPopup", nullptr, false);
    offer->carexibitionModel = {{20, "$1.99", "car20"}};
    offer->IsLoaded = true;
    Order().ShowUnlockedPage(3);
    // The offer is asked for while the unlocked-car page is up. It must stay hidden for a whole
    // second and then follow the close within 0.2 s.
    offer->SetPreDetailsToCall();
    tw.step(1);
    EXPECT_FALSE(offer->showOfferSalesObj->activeSelf());
    Click(UnlockedPage().closeButton);
    EXPECT_TRUE(tw.runUntil(0.2, [offer] { return offer->showOfferSalesObj->activeSelf(); }));
}

// ---- the level-up page ----

class LevelUpPageTest : public RewardPagesTest {
  protected:
    // Markers placed in this fill, with their x and level texts.
    std::vector<engine::RectTransform*> Placed() const {
        std::vector<engine::RectTransform*> placed;
        // An active marker is one the fill has used, an inactive one is spare. The order of the
        // page's list is kept, which lets the tests match placed[k] to the k-th diamond level.
        for (auto* marker : LevelUpPage().diamond)
            if (marker->gameObject().activeSelf()) placed.push_back(marker);
        return placed;
    }
    // Relies on the marker's child order: child 0 carries the text and child 1 the collected mark.
    static std::string MarkerText(engine::RectTransform* marker) {
        return marker->gameObject().child(0)->getComponent<engine::Text>()->text;
    }
    static bool Collected(engine::RectTransform* marker) {
        return marker->gameObject().child(1)->activeSelf();
    }
    // The level table's rows, replaced for a test (levels count from 1).
    void SetRows(std::vector<STRUCT_level> rows) {
        // Indexes are rewritten from the position, so callers can leave them 0. A row without an
        // experience need gets 100, which gives it a real threshold.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].index = static_cast<int>(i) + 1;
            if (rows[i].xpNeededToNewLevel <= 0) rows[i].xpNeededToNewLevel = 100;
        }
        // The table is swapped before the level is set, so that the test starts at level 1 of the
        // new rows.
        LevelRepository::ins->levels = std::move(rows);
        SetLevel(1);
    }
};

TEST_F(LevelUpPageTest, TrackShowsTheSegmentOfTheLevelWithItsDiamondLevels) {
    LevelUpHudController& page = LevelUpPage();
    // The boundaries cut the track into segments 1 to 5 and 5 to 10; level 7 falls in the second,
    // so the slider runs from 5 to 10.
    page.startSliderPoint = {1, 5, 10};
    SetLevel(7);
    Order().ShowLevelUpPage(7);
    ASSERT_TRUE(tw.runUntil(0.2, [] { return LevelUpShown(); }));

    EXPECT_FLOAT_EQ(page.levelSlider->minValue(), 5);
    EXPECT_FLOAT_EQ(page.levelSlider->maxValue(), 10);
    EXPECT_FLOAT_EQ(page.levelSlider->value(), 7);
    EXPECT_EQ(page.startPointText->text, "lv.5");
    const float width = page.diamondPanel->rect().width;
    const auto placed = Placed();
    ASSERT_EQ(placed.size(), 5u) << "levels 6 to 10 all pay diamonds";
    for (int k = 0; k < 5; ++k) {
        const int v = 6 + k;
        // Markers are spread evenly over the five levels of the segment: on a panel 500 wide,
        // level 6 sits at 100 and level 10 at the right end, 500.
        EXPECT_FLOAT_EQ(placed[k]->anchoredPosition.x, width / 5 * (v - 5)) << v;
        EXPECT_EQ(MarkerText(placed[k]), "lv." + std::to_string(v));
        // Only levels below the current one count as collected: 6 is marked and dimmed to 0.6,
        // while 7, just reached, keeps full colour.
        EXPECT_EQ(Collected(placed[k]), v < 7) << v;
        const engine::Color tint = placed[k]->gameObject().getComponent<engine::Image>()->color;
        EXPECT_FLOAT_EQ(tint.r, v < 7 ? 0.6f : 1.0f) << v;
    }
    engine::GameObject* star = page._circleParticle.get();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->parent(), &placed[1]->gameObject()) << "the star sits on level 7";

    Click(page.closeButton);
    tw.stepFrames(2);
    EXPECT_EQ(page._circleParticle.get(), nullptr) << "a hidden page leaves no star";
}

TEST_F(LevelUpPageTest, TrackHidesPastTheLastBoundaryAndSkipsSurplusDiamondLevels) {
    LevelUpHudController& page = LevelUpPage();
    page.startSliderPoint = {1, 5, 10};
    // Level 11 lies beyond the last boundary, 10, so no segment holds it and the panel hides.
    // SetLevelUpPage fills the page directly, without going through the page order.
    page.SetLevelUpPage(11);
    EXPECT_FALSE(page.diamondPanel->gameObject().activeSelf());

    // Two markers for a segment of five diamond levels: the first two get them, no more.
    std::vector<engine::RectTransform*> all = page.diamond;
    page.diamond.resize(2);
    // Levels 8 to 10 must be dropped instead of reaching past the end of the shortened list. The
    // panel also has to come back after level 11 hid it.
    page.SetLevelUpPage(9);
    EXPECT_TRUE(page.diamondPanel->gameObject().activeSelf());
    ASSERT_EQ(Placed().size(), 2u);
    EXPECT_EQ(MarkerText(page.diamond[0]), "lv.6");
    EXPECT_EQ(MarkerText(page.diamond[1]), "lv.7");
    // Gives the page back the full marker list it was built with.
    page.diamond = all;
}

TEST_F(LevelUpPageTest, DiamondsPayAtCloseAndCoinsTwoAndAHalfSecondsLater) {
    // The second row carries the reward under test, 5 diamonds and 1000 coins, and the page is
    // opened for level 2 to match it.
    SetRows({{0, 4, 1, 0, 0, 0}, {0, 5, 2, 5, 1000, 0}, {0, 6, 2, 0, 0, 0}});
    Order().ShowLevelUpPage(2);
    ASSERT_TRUE(tw.runUntil(0.2, [] { return LevelUpShown(); }));
    LevelUpHudController& page = LevelUpPage();
    EXPECT_TRUE(page.diamondIcon->activeSelf());
    EXPECT_EQ(page.diamondIcon->child(0)->getComponent<engine::Text>()->text, "+5");
    EXPECT_TRUE(page.coinIcon->activeSelf());
    EXPECT_EQ(page.coinIcon->child(0)->getComponent<engine::Text>()->text, "1,000");
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 0) << "nothing is paid at open";

    Click(page.closeButton);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 5);
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 0);
    // The steps of 2.4 s and 0.1 s add up to 2.5 s, which pins the coin payment to the last tenth
    // of the delay.
    tw.step(2.4);
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 0);
    tw.step(0.1);
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 1000);
}

TEST_F(LevelUpPageTest, ARowWithoutRewardsShowsNoIconAndUnlocksAtOnce) {
    SetRows({{0, 4, 1, 0, 0, 0}, {0, 5, 2, 0, 0, 0}});
    Order().ShowLevelUpPage(2);
    ASSERT_TRUE(tw.runUntil(0.2, [] { return LevelUpShown(); }));
    LevelUpHudController& page = LevelUpPage();
    EXPECT_FALSE(page.diamondIcon->activeSelf());
    EXPECT_FALSE(page.coinIcon->activeSelf());
    EXPECT_FALSE(BoardOpen());
    Click(page.closeButton);
    EXPECT_TRUE(BoardOpen());
    // Three seconds outlast the 2.5 s coin delay, so a late payment would have arrived by now.
    tw.step(3);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 0);
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 0);
}

// One grant of experience that climbs two levels asks for two pages: they show one after the
// other and each pays its own level's reward.
TEST_F(LevelUpPageTest, TwoLevelsAtOnceShowTwoPagesAndPayBoth) {
    SetRows({{0, 4, 1, 0, 0, 10}, {0, 5, 2, 3, 0, 10}, {0, 6, 2, 4, 0, 10}, {0, 7, 2, 0, 0, 10}});
    // Each level takes 10 points: 25 leaves 15 at level 2 and 5 at level 3, which is too few to
    // climb again.
    level->AddXp(25);
    ASSERT_EQ(level->currentLevel.index, 3);
    ASSERT_TRUE(tw.runUntil(0.2, [] { return LevelUpShown(); }));
    EXPECT_EQ(LevelUpPage().levelText->text, "2");
    Click(LevelUpPage().closeButton);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 3);
    EXPECT_FALSE(BoardOpen()) << "the second page keeps the board";
    ASSERT_TRUE(tw.runUntil(0.2, [] { return LevelUpShown(); }));
    EXPECT_EQ(LevelUpPage().levelText->text, "3");
    Click(LevelUpPage().closeButton);
    // The second page adds its own 4 diamonds to the 3 already paid.
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 7);
    EXPECT_TRUE(BoardOpen());
}

}  // namespace
