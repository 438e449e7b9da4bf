/*
 * Checks the window that trades coins for gold: choosing the amount by holding, tapping, typing or
 * the least and most buttons, then paying for it. The amount lives in the manager's currentGold,
 * and each way of changing it must leave a whole number of at least one. Cost and button state
 * follow from that amount, the static coin balance and the exchange rate. The fixture resets those
 * static values, since they outlive a single test.
 */
#include "hud/gold_hud_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "boosters/tycoon_booster_manager.h"
#include "core/coin_manager.h"
#include "core/gold_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/text.h"
#include "tests/support/prefs_scene.h"

namespace {

// The exchange window with its controls, closed, over the coin and gold balances and the
// tycoon upgrades; it wakes at its first opening, as in the scene.
class GoldWindowTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        CoinManager::quantity = 0;
        GoldManager::quantity = 0;
        GoldManager::exchangeRate = GoldManager::kBaseRate;
        engine::World& w = tw.world;
        w.holdWake();
        tw.spawn<CoinManager>("Coins", nullptr);
        gold = tw.spawn<GoldManager>("Gold", nullptr);
        tycoon = tw.spawn<TycoonBoosterManager>("Tycoon", nullptr);
        window = w.createObject("CurrencyExchange");
        // Closing the window before its controls are added keeps them asleep when the wake is
        // released, so the manager wakes in Open.
        window->setActive(false);
        manager = window->addComponent<GoldHudManager>();
        manager->goldToExchangeText =
            w.createObject("Amount", window)->addComponent<engine::InputField>();
        manager->coinNeededText = w.createObject("Cost", window)->addComponent<engine::Text>();
        manager->ExchangeButton =
            w.createObject("Exchange", window)->addComponent<engine::Button>();
        manager->ExchangeRateText = w.createObject("Rate", window)->addComponent<engine::Text>();
        manager->ExchangeRateOffRate = w.createObject("Off", window)->addComponent<engine::Text>();
        w.releaseWake();
    }
    void Open() { window->setActive(true); }
    // The amounts seen after each frame of a hold of plus.
    std::vector<double> AmountsWhileHeld(int frames) {
        // One entry per frame lets a test tell the waiting frames from the repeats and work out
        // the size of each step.
        std::vector<double> seen;
        manager->HoldAddKey();
        for (int i = 0; i < frames; ++i) {
            tw.stepFrames(1);
            seen.push_back(manager->currentGold);
        }
        manager->PointerUp();
        return seen;
    }

    GoldManager* gold = nullptr;
    TycoonBoosterManager* tycoon = nullptr;
    engine::GameObject* window = nullptr;
    GoldHudManager* manager = nullptr;
};

TEST_F(GoldWindowTest, HoldingPlusWaitsHalfASecondThenStepsByCubesOfTheRepeatCount) {
    Open();
    constexpr int kFrames = 40;  // one second
    const std::vector<double> seen = AmountsWhileHeld(kFrames);
    // Counts the frames in which the amount is still 1, so seen[first] holds the first repeat and
    // that frame is number first + 1.
    int first = 0;
    while (first < kFrames && seen[first] == 1) ++first;
    // Nothing for the first half second (the first repeat comes in the frame that ends it).
    const double firstRepeatAt = static_cast<double>(first + 1) / TestWorld::kFrameRate;
    EXPECT_GE(firstRepeatAt, GoldHudManager::kFirstRepeatSeconds);
    // The first repeat can only fall on a frame, so up to one and a half frames of delay are
    // allowed.
    EXPECT_LE(firstRepeatAt, GoldHudManager::kFirstRepeatSeconds + 1.5 / TestWorld::kFrameRate);
    // Then one repeat a frame: four of 1, five of 8, five of 27.
    ASSERT_LE(first + 14, kFrames);
    std::vector<double> steps;
    double last = 1;
    for (int i = first; i < first + 14; ++i) {
        steps.push_back(seen[i] - last);
        last = seen[i];
    }
    // The steps fit the cube of 1 + count / 5 in whole numbers: counts 1 to 4 give 1, counts 5 to
    // 9 give 8, counts 10 to 14 give 27.
    EXPECT_EQ(steps, (std::vector<double>{1, 1, 1, 1, 8, 8, 8, 8, 8, 27, 27, 27, 27, 27}));
    // The release stops the repeat and starts the count again.
    const double released = manager->currentGold;
    tw.step(1);
    EXPECT_EQ(manager->currentGold, released);
    // Without this reset the next hold would start with large steps.
    EXPECT_EQ(manager->ratioCount, 0);
}

TEST_F(GoldWindowTest, MinusNeverTakesTheAmountBelowOne) {
    Open();
    struct Case {
        double amount;
        int repeatsBefore;  // 4: the next repeat's step is 8
        double expected;
    };
    // With a step of 8, the amounts 8 and 5 would fall to 0 and -3 and are held at 1, while 20
    // goes to 12 untouched.
    for (const Case c : {Case{8, 4, 1}, Case{5, 4, 1}, Case{20, 4, 12}}) {
        SCOPED_TRACE(c.amount);
        manager->currentGold = c.amount;
        manager->ratioCount = c.repeatsBefore;
        manager->HoldReduceKey();
        // Stops at the first repeat, so exactly one step is measured before the release.
        tw.runUntil(1, [&] { return manager->ratioCount > c.repeatsBefore; });
        manager->PointerUp();
        EXPECT_EQ(manager->currentGold, c.expected);
    }

    // A tap whose step is larger than the amount stops at 1 as well, and refreshes.
    CoinManager::quantity = 100000;
    manager->currentGold = 3;
    manager->ReduceOne(5);
    EXPECT_EQ(manager->currentGold, 1);
    EXPECT_EQ(manager->coinNeededText->text, "10,000");
}

TEST_F(GoldWindowTest, AnExchangeOfLessThanOneOrWithoutTheCoinsChangesNothing) {
    Open();
    // At 10,000 coins for one gold this balance buys five, so the six tried further down cost too
    // much.
    CoinManager::quantity = 50000;
    manager->currentGold = -2;  // what a tap of 5 at 3 used to leave
    // A negative amount also has a negative cost, which any balance covers, so a check of the
    // coins alone would not stop it.
    manager->Exchange();
    EXPECT_EQ(GoldManager::quantity, 0);
    EXPECT_EQ(CoinManager::quantity, 50000);

    manager->currentGold = 6;
    manager->Exchange();
    EXPECT_EQ(GoldManager::quantity, 0);
    EXPECT_EQ(CoinManager::quantity, 50000);
    EXPECT_FALSE(manager->ExchangeButton->interactable);
}

TEST_F(GoldWindowTest, ATypedAmountIsAWholeNumberOfAtLeastOne) {
    Open();
    struct Case {
        const char* typed;
        double amount;
    };
    // Fractions are cut off, and what then lies below one is raised to it: "2.5" gives 2, "0.5"
    // gives 1. Text that is no number, an empty field and a value too large for a double give 1 as
    // well.
    for (const Case c : {Case{"abc", 1}, Case{"0", 1}, Case{"-3", 1}, Case{"2.5", 2},
                         Case{"0.5", 1}, Case{"12", 12}, Case{"", 1}, Case{"1e999", 1}}) {
        SCOPED_TRACE(c.typed);
        // Setting the text without notifying leaves the direct call below as the only thing that
        // reads it.
        manager->goldToExchangeText->setTextWithoutNotify(c.typed);
        manager->EndTriggerInputField();
        EXPECT_EQ(manager->currentGold, c.amount);
    }
}

TEST_F(GoldWindowTest, TypingInTheFieldUsesWholeNumberEntryAndEndsInTheRefreshedAmount) {
    Open();
    // The fixture does not connect the field's events, so the two the window depends on are
    // connected here.
    manager->goldToExchangeText->onSelect.addListener(
        [this](const std::string&) { manager->OnValueChange(); });
    manager->goldToExchangeText->onEndEdit.addListener(
        [this](const std::string&) { manager->EndTriggerInputField(); });
    CoinManager::quantity = 1000000;
    manager->currentGold = 1234;
    manager->goldToExchangeText->focus();
    // On focus the field drops the grouping comma, since whole number entry takes digits only. The
    // comma comes back when editing ends.
    EXPECT_EQ(manager->goldToExchangeText->text(), "1234");
    EXPECT_EQ(manager->goldToExchangeText->contentType,
              engine::InputField::ContentType::integerNumber);
    // No refresh over the player's typing.
    manager->UpdateStatistics();
    EXPECT_EQ(manager->goldToExchangeText->text(), "1234");

    auto& input = engine::Input::of(tw.world);
    // Removes the 4, so the 5 typed next makes 1235.
    input.typeBackspace();
    input.typeText("5");
    input.submitText();
    EXPECT_EQ(manager->currentGold, 1235);
    EXPECT_EQ(manager->goldToExchangeText->text(), "1,235");
    EXPECT_EQ(manager->goldToExchangeText->contentType, engine::InputField::ContentType::standard);
}

TEST_F(GoldWindowTest, TheLeastAndTheMostTheCoinsBuy) {
    Open();
    CoinManager::quantity = 9999;
    manager->SetMax();
    // 9,999 coins buy no gold at all, yet the amount stays at 1 and the button is switched off
    // instead.
    EXPECT_EQ(manager->currentGold, 1);
    EXPECT_FALSE(manager->ExchangeButton->interactable);

    CoinManager::quantity = 35000;
    manager->SetMax();
    // 35,000 / 10,000 is 3.5, cut down to 3.
    EXPECT_EQ(manager->currentGold, 3);
    EXPECT_TRUE(manager->ExchangeButton->interactable);
    manager->SetMin();
    EXPECT_EQ(manager->currentGold, 1);
}

TEST_F(GoldWindowTest, AtUpgradeLevelFourTheRateIsDiscountedAndTwoGoldCostTheirCoins) {
    tycoon->exchangeRateCurrentLevel = 4;
    // The rate is worked out in this call, so it has to follow the change of level and come before
    // the window opens.
    gold->SetExchangeRate();
    CoinManager::quantity = 20000;
    Open();
    EXPECT_EQ(manager->ExchangeRateText->text, "(8800");
    EXPECT_EQ(manager->ExchangeRateOffRate->text, "20%\nOFF");

    manager->AddOne(1);
    // Two gold at 8,800 each. Paying leaves 20,000 - 17,600 = 2,400 coins, too few for one more,
    // so the button ends switched off.
    EXPECT_EQ(manager->coinNeededText->text, "17,600");
    manager->Exchange();
    EXPECT_EQ(GoldManager::quantity, 2);
    EXPECT_EQ(CoinManager::quantity, 2400);
    EXPECT_EQ(manager->currentGold, 1);
    EXPECT_EQ(manager->goldToExchangeText->text(), "1");
    EXPECT_FALSE(manager->ExchangeButton->interactable);
}

TEST_F(GoldWindowTest, ClosingTheWindowEndsAHoldAndLapsRefreshItWhileItIsClosed) {
    Open();
    manager->HoldAddKey();
    window->setActive(false);
    // Longer than the half second before the first repeat, so a hold that outlived the window
    // would have changed the amount.
    tw.step(1);
    EXPECT_EQ(manager->currentGold, 1);
    EXPECT_EQ(manager->holdActoin, 0);

    // The singleton stays from the first opening on: a refresh still reaches the closed window.
    ASSERT_EQ(GoldHudManager::ins, manager);
    CoinManager::quantity = 10000;
    manager->UpdateStatistics();
    // Exactly the price of one gold is enough.
    EXPECT_TRUE(manager->ExchangeButton->interactable);
}

}  // namespace
