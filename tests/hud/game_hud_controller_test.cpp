/*
 * Exercises the top bar controller on a hand-built set of panels and texts, without loading the
 * scene. Messages are checked against the clock, since one message occupies the panel until its
 * own time is up. The remaining tests call the setters and mode switches and read back the texts,
 * the slider and the active flags of the objects.
 */
#include "hud/game_hud_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/user_manager.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "tests/support/test_world.h"

namespace {

class GameHudControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World& w = tw.world;
        // Every reference of the bar is filled in before the release, so it wakes fully linked.
        w.holdWake();
        bar = w.createObject("Hud")->addComponent<GameHudController>();
        bar->TopStatistic = w.createObject("TopStatistic");
        bar->levelBar = w.createObject("LevelBar", bar->TopStatistic);
        bar->topCoin = w.createObject("TopCoin", bar->TopStatistic);
        // The bar starts in level mode: level shown, coins hidden.
        bar->topCoin->setActive(false);
        bar->coinText = Text("Coins");
        bar->topCoinText = Text("TopCoins");
        bar->coinEstimation = Text("Income");
        bar->userNameText = Text("Name");
        bar->levelText = Text("Level");
        bar->xpSlider = w.createObject("Xp")->addComponent<engine::Slider>();
        bar->warningMsg = w.createObject("WarningMsg");
        bar->warningMsg->setActive(false);
        // The text sits on the panel itself, so the panel's active flag shows and hides both.
        bar->messageText = bar->warningMsg->addComponent<engine::Text>();
        w.releaseWake();
    }
    engine::Text* Text(const char* name) {
        return tw.world.createObject(name)->addComponent<engine::Text>();
    }

    TestWorld tw;
    GameHudController* bar = nullptr;
};

TEST_F(GameHudControllerTest, ASecondMessageWhileOneIsShownIsDropped) {
    bar->ShowMsg("No More Empty Parking", 2);
    tw.step(1);
    bar->ShowMsg("Already Signed in!", 2);
    EXPECT_EQ(bar->messageText->text, "No More Empty Parking");
    // The first keeps its own timer: it goes 2 s after it came, not after the second.
    tw.step(0.9);
    // 1.9 s after the first message, still within its 2 s.
    EXPECT_TRUE(bar->warningMsg->activeSelf());
    tw.step(0.2);
    EXPECT_FALSE(bar->warningMsg->activeSelf());

    // Now 3.6 s after the first message. Had the second been queued at about 2 s, it would still
    // be showing until about 4 s.
    tw.step(1.5);
    EXPECT_FALSE(bar->warningMsg->activeSelf());  // nothing was queued
    bar->ShowMsg("Already Signed in!", 2);
    EXPECT_TRUE(bar->warningMsg->activeSelf());
    EXPECT_EQ(bar->messageText->text, "Already Signed in!");
}

TEST_F(GameHudControllerTest, AMessageShowsWhileTheTopBarIsHidden) {
    // The panel's own flag decides, not its hierarchy: a hidden bar neither blocks nor drops it.
    bar->HideTopStatistic();
    bar->ShowMsg("Check your connection!", 2);
    EXPECT_TRUE(bar->warningMsg->activeSelf());
}

TEST_F(GameHudControllerTest, TextsOfTheBar) {
    bar->SetCoinText("1,250");
    EXPECT_EQ(bar->coinText->text, "1,250");
    EXPECT_EQ(bar->topCoinText->text, "1,250");
    bar->SetAddCoinText("1,300");
    EXPECT_EQ(bar->coinText->text, "1,250");  // the counter counts the main display up
    EXPECT_EQ(bar->topCoinText->text, "1,300");
    bar->SetCoinEstimation("12K");
    EXPECT_EQ(bar->coinEstimation->text, "12K/sec");
    bar->SetLevelNumber(14);
    EXPECT_EQ(bar->levelText->text, "14");
    bar->SetUserNameText("Driver_4711");
    // "-1" is not taken as a name, so the earlier one stays.
    bar->SetUserNameText("-1");
    EXPECT_EQ(bar->userNameText->text, "Driver_4711");
    // Without an argument the name is the user manager's.
    UserManager::userName = "Driver_0815";
    bar->SetUserNameText();
    EXPECT_EQ(bar->userNameText->text, "Driver_0815");
    // The name is static and would otherwise carry over into later tests.
    UserManager::userName = UserManager::kNoName;
}

TEST_F(GameHudControllerTest, LevelBarIsTheShareOfTheLevelsNeedAndIgnoresANeedOfZero) {
    bar->SetLevelBarGui(50, 200);
    // 50 of 200 is a quarter. The need of 0 below has no share to compute, so the slider keeps
    // this value.
    EXPECT_FLOAT_EQ(bar->xpSlider->value(), 0.25f);
    bar->SetLevelBarGui(30, 0);
    EXPECT_FLOAT_EQ(bar->xpSlider->value(), 0.25f);
}

TEST_F(GameHudControllerTest, BarModes) {
    struct Case {
        const char* name;
        std::function<void(GameHudController&)> op;
        bool statistic, coin, level;
    };
    // The rows run in order on one bar, and each starts from what the row before left. Hiding and
    // showing touch only the panel, which is why the last two rows repeat the coin and level flags
    // of level mode.
    const Case cases[] = {
        {"coin mode", [](GameHudController& b) { b.ShowCoinInsteadOfLevelBar(); }, true, true,
         false},
        {"level mode", [](GameHudController& b) { b.ShowLevelBarInsteadOfCoin(); }, true, false,
         true},
        {"hidden", [](GameHudController& b) { b.HideTopStatistic(); }, false, false, true},
        {"shown", [](GameHudController& b) { b.ShowTopStatistic(); }, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.op(*bar);
        EXPECT_EQ(bar->TopStatistic->activeSelf(), c.statistic);
        EXPECT_EQ(bar->topCoin->activeSelf(), c.coin);
        // activeSelf reads the object's own flag, so the level bar still counts as on under the
        // hidden panel.
        EXPECT_EQ(bar->levelBar->activeSelf(), c.level);
    }
}

}  // namespace
