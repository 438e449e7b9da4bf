#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "boosters/tycoon_booster_manager.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/game_manager.h"
#include "core/gold_manager.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "store/member_ship_manager.h"
#include "tests/support/test_world.h"

namespace {

// The three balances of a main-game scene, with the top-bar links recording what they show.
class CurrencyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        GameManager::enumRaceType = ENUM_raceType::central;
        CoinManager::quantity = CoinManager::totalCoinEarned = 0;
        GoldManager::quantity = 0;
        GoldManager::exchangeRate = GoldManager::kBaseRate;
        DiamondManager::quantity = 0;
        coins = tw.spawn<CoinManager>("Coins", nullptr);
        gold = tw.spawn<GoldManager>("Gold", nullptr);
        diamonds = tw.spawn<DiamondManager>("Diamonds", nullptr);
        diamonds->links.openDiamondShop = [this](bool byOtherPage) {
            shopOpenings.push_back(byOtherPage);
        };
        diamonds->links.setDiamondQuantityText = [this](const std::string& t) { shown = t; };
        gold->links.setGoldQuantityText = [this](const std::string& t) { shown = t; };
        coins->links.setCoinText = [this](const std::string& t) { shown = t; };
        coins->links.setAddCoinText = [this](const std::string& t) { shown = t; };
        coins->links.addToFreeDelivery = [this](double amount) { delivered += amount; };
    }
    void TearDown() override {
        UplayerPrefs::Layer().ForgetConfiguration();
        GameManager::enumRaceType = ENUM_raceType::central;
    }

    std::vector<engine::AnalyticsEvent> EventsNamed(const std::string& name) const {
        std::vector<engine::AnalyticsEvent> out;
        for (const auto& e : tw.analytics->events)
            if (e.name == name) out.push_back(e);
        return out;
    }

    TestWorld tw;
    CoinManager* coins = nullptr;
    GoldManager* gold = nullptr;
    DiamondManager* diamonds = nullptr;
    std::vector<bool> shopOpenings;
    std::string shown;
    double delivered = 0;
};

std::string ErrorOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Spending more than a balance holds never changes any balance: coins and gold raise their
// error (so the caller's grant after the call does not run), diamonds open the shop and answer
// that they did not pay, and an exchange the coins cannot pay leaves coins and gold alone.
TEST_F(CurrencyTest, AShortBalanceIsRefusedWholeInEveryCurrency) {
    struct Case {
        const char* name;
        std::function<void()> spend;
        const char* error;  // empty: no exception
    };
    bool granted = false;
    const std::vector<Case> cases{
        {"coins",
         [&] {
             coins->Reduce(600);
             granted = true;
         },
         "CUSTOM ERROR! the coin quantity is negative!!!"},
        {"gold",
         [&] {
             gold->Reduce(600);
             granted = true;
         },
         "CUSTOM ERROR! the gold quantity is negative!!!"},
        {"diamonds", [&] { granted = diamonds->Reduce(600); }, ""},
        {"exchange",
         [&] {
             gold->Exchange(1);
             granted = true;
         },
         "CUSTOM ERROR! doesnt have eonugh coin to exchange with gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinManager::quantity = GoldManager::quantity = DiamondManager::quantity = 500;
        granted = false;
        shown.clear();
        tw.analytics->events.clear();

        EXPECT_EQ(ErrorOf(c.spend), c.error);
        EXPECT_FALSE(granted);
        EXPECT_EQ(CoinManager::quantity, 500);
        EXPECT_EQ(GoldManager::quantity, 500);
        EXPECT_EQ(DiamondManager::quantity, 500);
        EXPECT_EQ(shown, "");
        EXPECT_TRUE(tw.analytics->events.empty());
    }
    // Only the short diamonds open the shop, as a shop opened by another feature.
    EXPECT_EQ(shopOpenings, std::vector<bool>{true});

    // Spending the whole balance is allowed.
    CoinManager::quantity = 600;
    coins->Reduce(600);
    EXPECT_EQ(CoinManager::quantity, 0);
    DiamondManager::quantity = 3;
    EXPECT_TRUE(diamonds->Reduce(3));
    EXPECT_EQ(DiamondManager::quantity, 0);
}

// At exchange-rate upgrade level 4 one gold costs 10000 - 4 x 300 coins; 20000 coins buy two.
TEST_F(CurrencyTest, TheUpgradeLowersTheGoldPriceAndTheExchangePaysIt) {
    auto* tycoon = tw.spawn<TycoonBoosterManager>("Tycoon", nullptr);
    tycoon->exchangeRateCurrentLevel = 4;
    tw.stepFrames(1);  // the scene's start sets the price
    EXPECT_EQ(GoldManager::exchangeRate, 8800);

    CoinManager::quantity = 20000;
    EXPECT_EQ(gold->MaxGoldCanExchange(), 2);
    EXPECT_TRUE(gold->HasEnoughCoinForExchange(2));
    EXPECT_FALSE(gold->HasEnoughCoinForExchange(3));
    gold->Exchange(2);
    EXPECT_EQ(GoldManager::quantity, 2);
    EXPECT_EQ(CoinManager::quantity, 20000 - 17600);
    EXPECT_EQ(gold->MaxGoldCanExchange(), 0);

    // A later purchase of the upgrade reprices; the gold load does too, since the level is
    // loaded before it.
    tycoon->exchangeRateCurrentLevel = 10;
    gold->LoadGold();
    EXPECT_EQ(GoldManager::exchangeRate, 7000);
}

TEST_F(CurrencyTest, GoldAndDiamondMovesAreLoggedForAnalytics) {
    gold->Add(2.5);
    gold->Reduce(2);
    diamonds->Add(7.9);
    EXPECT_TRUE(diamonds->Reduce(3.6));
    diamonds->Add(-4);  // ignored: no event, no change

    const auto goldEvents = EventsNamed("Gold");
    ASSERT_EQ(goldEvents.size(), 2u);
    EXPECT_EQ(goldEvents[0].parameter, "Add");
    EXPECT_EQ(std::get<std::string>(goldEvents[0].value), "2.5");
    EXPECT_EQ(goldEvents[1].parameter, "Reduce");
    EXPECT_EQ(std::get<std::string>(goldEvents[1].value), "2");

    const auto diamondEvents = EventsNamed("Diamond");
    ASSERT_EQ(diamondEvents.size(), 2u);
    EXPECT_EQ(diamondEvents[0].parameter, "Add");
    EXPECT_EQ(std::get<long long>(diamondEvents[0].value), 7);
    EXPECT_EQ(diamondEvents[1].parameter, "Reduce");
    EXPECT_EQ(std::get<long long>(diamondEvents[1].value), 3);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 7.9 - 3.6);
}

// A gain counts into the total earned and the free delivery; a spend only lowers the balance.
TEST_F(CurrencyTest, CoinsAddedCountIntoTheTotalAndTheDelivery) {
    double counterFrom = -1;
    int counterUnit = -1;
    coins->links.counterFrom = [&](double old, int unit) {
        counterFrom = old;
        counterUnit = unit;
    };
    CoinManager::quantity = 1234567;
    coins->Add(1000);
    EXPECT_EQ(counterFrom, 1234567);
    EXPECT_EQ(counterUnit, 1234);
    EXPECT_EQ(shown, "1,235K");
    coins->Reduce(235567);
    EXPECT_EQ(shown, "1,000K");
    coins->Add(-50);
    EXPECT_EQ(CoinManager::quantity, 999950);
    EXPECT_EQ(CoinManager::totalCoinEarned, 950);
    EXPECT_EQ(delivered, 950);
}

TEST_F(CurrencyTest, AddCoinDelayPaysAfterOnePointTwoSecondsOfGameTime) {
    coins->StartRoutine(coins->AddCoinDelay(300));
    tw.step(1.15);
    EXPECT_EQ(CoinManager::quantity, 0);
    tw.step(0.1);
    EXPECT_EQ(CoinManager::quantity, 300);
}

// Balances are whole-number text under the scene's keys: the event game keeps its own coins and
// gold, while diamonds are one balance for both.
TEST_F(CurrencyTest, BalancesPersistPerKindOfSceneAndDiamondsAreShared) {
    struct Case {
        ENUM_raceType scene;
        double coins;  // read on a fresh store
    };
    for (const Case& c : {Case{ENUM_raceType::central, 20000}, Case{ENUM_raceType::space, 2000}}) {
        GameManager::enumRaceType = c.scene;
        coins->LoadLatestAndTotalCoin();
        gold->LoadGold();
        diamonds->LoadDiamondQuantity();
        EXPECT_EQ(CoinManager::quantity, c.coins);
        EXPECT_EQ(CoinManager::totalCoinEarned, 0);
        EXPECT_EQ(GoldManager::quantity, 0);
        EXPECT_EQ(DiamondManager::quantity, 0);
    }

    GameManager::enumRaceType = ENUM_raceType::space;
    CoinManager::quantity = 1234.5;
    CoinManager::totalCoinEarned = 99.4;
    GoldManager::quantity = 3;
    DiamondManager::quantity = 40;
    coins->SaveLatestAndTotalCoin();
    gold->SaveGold();
    diamonds->SaveDiamondQuantity();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_eventPrefsKeys::coinQuantity_e), "1235");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_eventPrefsKeys::totalCoinQuantity_e), "99");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_eventPrefsKeys::GoldQuantity_e), "3");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::DiamondQuantity), "40");
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::coinQuantity));
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_eventPrefsKeys::DiamondQuantity_e));

    GameManager::enumRaceType = ENUM_raceType::central;
    coins->LoadLatestAndTotalCoin();
    gold->LoadGold();
    diamonds->LoadDiamondQuantity();
    EXPECT_EQ(CoinManager::quantity, 20000);
    EXPECT_EQ(GoldManager::quantity, 0);
    EXPECT_EQ(DiamondManager::quantity, 40);

    GameManager::enumRaceType = ENUM_raceType::space;
    coins->LoadLatestAndTotalCoin();
    EXPECT_EQ(CoinManager::quantity, 1235);

    // A stored balance that is not a number reads 0 and says so.
    UplayerPrefs::SetString(ENUM_eventPrefsKeys::coinQuantity_e, "12abc");
    coins->LoadLatestAndTotalCoin();
    EXPECT_EQ(CoinManager::quantity, 0);
    EXPECT_TRUE(engine::Log::contains("stored coinQuantity_e (5 bytes \"12abc\") is not a number"));
}

// A member gets ten diamonds at the first start of each new local day while the membership has
// time left; the record survives saves made before the daily payment.
TEST_F(CurrencyTest, MemberDailyDiamondsComeOncePerDay) {
    auto* membership = tw.spawn<MemberShipManager>("Membership", nullptr);
    membership->isMember = true;
    membership->remainingTime = 3600;
    const int today = TimeManager::Today();

    // A scene start: load, an early save (the 60 s loop, a pause) and then the daily payment.
    auto startScene = [&] {
        tw.world.destroy(&diamonds->gameObject());
        tw.stepFrames(1);
        diamonds = tw.spawn<DiamondManager>("Diamonds", nullptr);
        diamonds->LoadDiamondQuantity();
        diamonds->SaveDiamondQuantity();
        membership->AddDailyDiamond();
        diamonds->SaveDiamondQuantity();
    };

    // Absent record: nothing until the membership start sets it.
    startScene();
    EXPECT_EQ(DiamondManager::quantity, 0);
    diamonds->SetLastDiamondTime();
    diamonds->SaveDiamondQuantity();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastTime), today);

    UplayerPrefs::SetInt(ENUM_prefsKeys::LastTime, today - 1);
    startScene();
    EXPECT_EQ(DiamondManager::quantity, 10);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastTime), today);
    startScene();
    EXPECT_EQ(DiamondManager::quantity, 10);

    // The next local day pays again.
    tw.clock->advance(24 * 3600);
    ASSERT_EQ(TimeManager::Today(), today + 1);
    startScene();
    EXPECT_EQ(DiamondManager::quantity, 20);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastTime), today + 1);

    // A membership that ran out ends the record; a later day pays nothing.
    membership->remainingTime = 0;
    startScene();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastTime), 0);
    tw.clock->advance(24 * 3600);
    membership->remainingTime = 3600;
    startScene();
    EXPECT_EQ(DiamondManager::quantity, 20);
}

// Free and daily diamonds fly in only once the splash page is gone.
TEST_F(CurrencyTest, TheDiamondEffectWaitsForTheSplashPage) {
    bool splash = true;
    int effects = 0;
    diamonds->links.splashShown = [&] { return splash; };
    diamonds->links.collectDiamonds = [&] { ++effects; };
    diamonds->AddFreeDiamond(5);
    EXPECT_EQ(DiamondManager::quantity, 5);
    tw.step(2);
    EXPECT_EQ(effects, 0);
    splash = false;
    tw.step(0.55);
    EXPECT_EQ(effects, 1);
    tw.step(2);
    EXPECT_EQ(effects, 1);
}

}  // namespace
