/*
 * Drives the running count of the coin display after a gain, frame by frame. A test writes the
 * static balance, calls Add, then collects the texts the display passes through while the top bar
 * already holds the new total. The expected lists pin the step sizes, the 0.1 s between steps, and
 * what happens to a count when a second gain or a change of unit gets in its way.
 */
#include "hud/coin_counter_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/coin_manager.h"
#include "engine/animator.h"
#include "engine/text.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_scene_builder.h"
#include "tests/support/prefs_scene.h"

namespace {

// The coin balance with the counter and the top bar linked as in the scene.
class CoinCounterTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        engine::World& w = tw.world;
        // The references below are set while waking is held back, so the components wake with them
        // in place.
        w.holdWake();
        auto* hud = w.createObject("Hud");
        coins = hud->addComponent<CoinManager>();
        counter = hud->addComponent<CoinCounterHandler>();
        bar = hud->addComponent<GameHudController>();
        display = w.createObject("CoinText")->addComponent<engine::Text>();
        counter->coinText = display;
        bar->topCoinText = w.createObject("TopCoinText")->addComponent<engine::Text>();
        counter->anim = display->gameObject().addComponent<engine::Animator>();
        counter->anim->addState({"Idle", 1, true, {}, {}});
        // The 0.3 s length matters to the tests: a gain 0.1 s after another falls inside the bump,
        // one 0.35 s after falls behind it.
        counter->anim->addState({CoinCounterHandler::kBumpState, 0.3f, false, {}, {}});
        w.releaseWake();
        HudSceneBuilder::LinkCurrencies(w);
    }

    // Steps frame by frame for `seconds` and returns every text the display took, in order.
    std::vector<std::string> Shown(double seconds) {
        std::vector<std::string> texts;
        // Adding 0.5 rounds to the nearest frame; a product such as 0.35 s times the rate could
        // otherwise lose a frame to truncation.
        const int frames = static_cast<int>(seconds * TestWorld::kFrameRate + 0.5);
        for (int i = 0; i < frames; ++i) {
            const std::string before = display->text;
            tw.stepFrames(1);
            if (display->text != before) texts.push_back(display->text);
        }
        return texts;
    }

    CoinManager* coins = nullptr;
    CoinCounterHandler* counter = nullptr;
    GameHudController* bar = nullptr;
    engine::Text* display = nullptr;
};

TEST_F(CoinCounterTest, SmallGainCountsInOnesEveryTenthOfASecond) {
    CoinManager::quantity = 100;
    display->text = "100";
    coins->Add(5);
    EXPECT_EQ(bar->topCoinText->text, "105");
    EXPECT_EQ(counter->anim->currentState(), CoinCounterHandler::kBumpState);

    tw.step(0.05);
    EXPECT_EQ(display->text, "100");  // the first step comes 0.1 s after the gain
    const auto texts = Shown(0.6);
    EXPECT_EQ(texts, (std::vector<std::string>{"101", "102", "103", "104", "105"}));
    EXPECT_FALSE(counter->counter);
}

TEST_F(CoinCounterTest, LargeGainStepsDownFromHundredThousands) {
    CoinManager::quantity = 1000;
    coins->Add(249000);
    // Gaps of 249,000 and 149,000 take steps of 100,000, then 49,000 goes in ten thousands and
    // 9,000 in thousands.
    std::vector<std::string> expected = {"101,000", "201,000", "211,000",
                                         "221,000", "231,000", "241,000"};
    for (int k = 242; k <= 249; ++k) expected.push_back(std::to_string(k) + ",000");
    for (int h = 1; h <= 9; ++h) expected.push_back("249," + std::to_string(h) + "00");
    // A difference of exactly 100 is not above 100: the last hundred goes in tens, the last ten
    // in ones.
    for (int t = 1; t <= 9; ++t) expected.push_back("249,9" + std::to_string(t) + "0");
    for (int o = 1; o <= 9; ++o) expected.push_back("249,99" + std::to_string(o));
    expected.push_back("250,000");
    EXPECT_EQ(Shown(6), expected);
    EXPECT_FALSE(counter->counter);
}

TEST_F(CoinCounterTest, SecondGainWithinTheBumpKeepsTheTargetAndEndsOnTheFullBalance) {
    CoinManager::quantity = 100;
    coins->Add(5);
    EXPECT_EQ(Shown(0.1), (std::vector<std::string>{"101"}));
    coins->Add(5);  // 0.1 s later: the bump is still blocked
    // The next text is the whole balance, 100 + 5 + 5, and not 102.
    EXPECT_EQ(Shown(0.5), (std::vector<std::string>{"110"}));
}

TEST_F(CoinCounterTest, GainAfterTheBumpContinuesFromTheBalanceBeforeIt) {
    CoinManager::quantity = 1000;
    coins->Add(249000);
    Shown(0.35);
    ASSERT_TRUE(counter->counter);
    coins->Add(250000);
    const auto texts = Shown(0.2);
    ASSERT_FALSE(texts.empty());
    // Counting restarts from 250,000, the balance before this gain, although the display had not
    // got there: 250,000 + 100,000.
    EXPECT_EQ(texts.front(), "350,000");
    Shown(5);
    EXPECT_EQ(display->text, "500,000");
}

TEST_F(CoinCounterTest, CrossingIntoALongerUnitEndsAtOnceWithTheFullText) {
    CoinManager::quantity = 999990;
    coins->Add(20);
    // 999,990 + 20 is 1,000,010, whose text has the K unit, so no steps in between are shown.
    EXPECT_EQ(Shown(0.3), (std::vector<std::string>{"1,000K"}));
    EXPECT_FALSE(counter->counter);
}

TEST_F(CoinCounterTest, CountsWithTheUnitOfTheBalanceBeforeTheGain) {
    CoinManager::quantity = 1500000;  // shown as "1,500K"
    coins->Add(300000);
    // The count runs in thousands here: 1,500 to 1,800 is a gap of 300, so the first step is 100.
    EXPECT_EQ(Shown(0.1), (std::vector<std::string>{"1,600K"}));
    Shown(2);
    EXPECT_EQ(display->text, "1,800K");
}

}  // namespace
