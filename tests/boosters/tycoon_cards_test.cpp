/*
 * Checks the three tycoon cards (speed, exchange rate, offline earning) against the level that the
 * booster manager holds and the cars in the lot. StartGame stores a player's prefs, loads the main
 * scene and waits until the managers stand; a test then sets levels on the manager and reads the
 * card's texts and switches. Some tests build a bare card of their own with Show, the last one
 * uses the shop window's real cards. A card fills when it becomes active or on Refresh, so a level
 * set directly on the manager must come before one of these.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "boosters/all_planes_speed_controller.h"
#include "boosters/exchange_rate_controller.h"
#include "boosters/offline_earning_gui_controller.h"
#include "boosters/shop_gui_controller.h"
#include "boosters/shop_item_controller.h"
#include "boosters/shop_manager.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/car_repository.h"
#include "core/enum_prefs_keys.h"
#include "core/gold_manager.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/car_view_sprite.h"
#include "hud/hud_evenet_handler.h"
#include "tests/support/prefs_scene.h"
#include "tests/support/touch_driver.h"

namespace {

constexpr int kTourDone = 43;

engine::Text* AddText(engine::World& world, engine::GameObject* card, const char* name,
                      std::string content = "") {
    return world.createObject(name, card)->addComponent<engine::Text>(std::move(content));
}

// A card with every text, button and object of the scene's card, under an inactive holder so
// that it fills when the test shows it.
template <typename Card>
Card* MakeCard(engine::World& world, const std::string& pattern = "Cars ? give ? more") {
    // The object is created inactive and gets its fields wired first; activating it earlier would
    // fill a card whose texts are still null. The temporary Card serves just to give the class
    // name.
    engine::GameObject* object = world.createObject(Card{}.className(), nullptr, false);
    auto* card = object->addComponent<Card>();
    card->previousPercentage = AddText(world, object, "previousPercentage");
    card->nextPercentage = AddText(world, object, "nextPercentage");
    card->QuantityNeeded = AddText(world, object, "QuantityNeeded");
    card->level = AddText(world, object, "level");
    card->carLevel = AddText(world, object, "carLevel");
    card->description = AddText(world, object, "description", pattern);
    card->BuyButton = world.createObject("BuyButton", object)->addComponent<engine::Button>();
    card->carImage = world.createObject("carImage", object)->addComponent<engine::Image>();
    // Starts hidden, the opposite of rightPart and Arrow, so a test of the top level sees all
    // three switch.
    card->TopLevelImage = world.createObject("TopLevelImage", object, false);
    card->rightPart = world.createObject("rightPart", object);
    card->Arrow = world.createObject("Arrow", object);
    return card;
}

}  // namespace

// The main scene of a player past the tour with the lot given as stored slots.
class TycoonCardsTest : public PrefsSceneTest {
  protected:
    // Both arguments are JSON objects keyed by slot: lot gives the level of the car in a slot,
    // racing marks the slots whose car is on the track. The defaults are one car of level 1 and
    // nobody racing.
    void StartGame(const std::string& lot = R"({"1":1})", const std::string& racing = "{}") {
        engine::Log::setEchoToStderr(false);
        // The prefs must be stored before the scene loads, as the lot is filled from them while it
        // loads.
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 20);
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 20);
        UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, kTourDone);
        UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, lot);
        UplayerPrefs::SetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex, racing);
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        // The cars load over several frames, so the test waits for isLoadedCar. Each ins is tested
        // for null first because the singletons do not exist until the scene has made them.
        ASSERT_TRUE(tw.runUntil(5, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
                   TycoonBoosterManager::ins != nullptr && RacePathManager::ins != nullptr;
        }));
        tw.stepFrames(2);
        tycoon = TycoonBoosterManager::ins;
    }
    // The echo switch is static and outlives the fixture, so it is turned on again here for the
    // tests that follow.
    void TearDown() override {
        engine::Log::setEchoToStderr(true);
        PrefsSceneTest::TearDown();
    }
    // Activating the card is what fills it, so levels, prefs and lot have to be set before the
    // call. Every call makes a new card; keep the pointer to refresh the same one.
    template <typename Card>
    Card* Show(const std::string& pattern = "Cars ? give ? more") {
        Card* card = MakeCard<Card>(tw.world, pattern);
        card->gameObject().setActive(true);
        return card;
    }

    // Set at the end of StartGame and owned by the scene; null before that.
    TycoonBoosterManager* tycoon = nullptr;
};

// Level 0 is shown as "1", the step that the player would buy next. The lone car of the default
// lot has level 1, so it counts for none of the cards and each shows 0 of 3.
TEST_F(TycoonCardsTest, ANewPlayerSeesTheFirstLevelOfEachCard) {
    StartGame();
    struct Case {
        TycoonCardController* card;
        std::string next;
        std::string carLevel;
    };
    // The cards are made while the array is initialised, so all three stand side by side before
    // the first one is checked.
    const Case cases[] = {{Show<AllPlanesSpeedController>(), "3 %", "Lvl.13"},
                          {Show<ExchangeRateController>(), "5 %", "Lvl.14"},
                          {Show<OfflineEarningGuiController>(), "2.5 %", "Lvl.12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card->className());
        EXPECT_EQ(c.card->level->text, "1");
        EXPECT_EQ(c.card->previousPercentage->text, "0 %");
        EXPECT_EQ(c.card->nextPercentage->text, c.next);
        EXPECT_EQ(c.card->carLevel->text, c.carLevel);
        EXPECT_EQ(c.card->QuantityNeeded->text, "0 /3");
        EXPECT_FALSE(c.card->BuyButton->interactable);
        EXPECT_FALSE(c.card->TopLevelImage->activeSelf());
    }
}

// The car asked for starts at 13 and rises by 3 a level: 13 + 3 * 12 = 49. The percent after the
// next purchase is 3 * 13 = 39.
TEST_F(TycoonCardsTest, TheSpeedCardAtLevel12AsksForCar49AndAtTheTopShowsTheLastLevel) {
    StartGame();
    tycoon->allPlanesSpeedCurrentLevel = 12;
    auto* card = Show<AllPlanesSpeedController>();
    EXPECT_EQ(card->carLevel->text, "Lvl.49");
    EXPECT_EQ(card->nextPercentage->text, "39 %");

    // The first call goes from 12 to 13, the second finds the maximum and changes nothing.
    tycoon->AddToCurrentLevel(ENUM_tycoonBoosterType::allplanesSpeed);
    tycoon->AddToCurrentLevel(ENUM_tycoonBoosterType::allplanesSpeed);  // stays at the top
    EXPECT_EQ(tycoon->allPlanesSpeedCurrentLevel, TycoonBoosterManager::kMaxLevel);
    // At the top there is no next step, so the right part, the arrow and the description go, and
    // the percent already reached, 39, moves to the previous side.
    card->Refresh();
    EXPECT_EQ(card->level->text, "13");
    EXPECT_EQ(card->previousPercentage->text, "39 %");
    EXPECT_TRUE(card->TopLevelImage->activeSelf());
    EXPECT_FALSE(card->Arrow->activeSelf());
    EXPECT_FALSE(card->rightPart->activeSelf());
    EXPECT_FALSE(card->description->gameObject().activeSelf());
    EXPECT_FALSE(card->BuyButton->interactable);
}

// The two figures have separate steps: the card shows 4 * 5 = 20 %, while the rate drops by 4 * 3
// = 12 %, from 10000 to 8800.
TEST_F(TycoonCardsTest, TheExchangeCardShowsFivePercentALevelWhileGoldFallsThree) {
    StartGame();
    tycoon->exchangeRateCurrentLevel = 4;
    // The level was assigned directly, so the rate has to be recomputed by hand before it is read.
    GoldManager::ins->SetExchangeRate();
    auto* card = Show<ExchangeRateController>();
    EXPECT_EQ(card->previousPercentage->text, "20 %");
    EXPECT_EQ(GoldManager::exchangeRate, 8800);
}

// The pattern is cut at its question marks: the car level follows the first piece, the percent and
// its sign follow the second, and whatever comes after a second mark is dropped, as the C in
// "A?B?C". With one mark the percent is still appended, and without a mark the pattern stays as it
// is.
TEST(TycoonCardTemplate, FillsTheCarLevelAndThePercentIntoTheMarks) {
    const struct {
        const char* pattern;
        const char* filled;
    } cases[] = {{"A?B?C", "A13B3%"}, {"A?B", "A13B3%"}, {"AB", "AB"}, {"??", "133%"}};
    for (const auto& c : cases)
        EXPECT_EQ(TycoonCardController::FillTemplate(c.pattern, 13, 3), c.filled) << c.pattern;
    // The shortest text that still names the float, with no trailing zeros. Widening 0.06f to a
    // double and printing all its digits would give 0.0599999987 instead.
    EXPECT_EQ(TycoonBoosterManager::ShortestFloat(0), "0");
    EXPECT_EQ(TycoonBoosterManager::ShortestFloat(32.5f), "32.5");
    EXPECT_EQ(TycoonBoosterManager::ShortestFloat(0.06f), "0.06");
}

// The scene's template is kept: a refresh after a purchase fills it anew, not the filled text.
TEST_F(TycoonCardsTest, EveryRefreshFillsTheScenesTemplateAnew) {
    StartGame();
    auto* card = Show<OfflineEarningGuiController>("A?B?C");
    EXPECT_EQ(card->description->text, "A12B2.5%");
    tycoon->offlineEarningCurrentLevel = 1;
    // Level 1 asks for car 12 + 3 = 15 and gives 2 * 2.5 = 5 %. Had the card kept the filled
    // "A12B2.5%" as its pattern, there would be no mark left and the text would never change
    // again.
    card->Refresh();
    EXPECT_EQ(card->description->text, "A15B5%");
}

// Both bounds are covered: -3 reads as 0 and 20 as kMaxLevel. The scene has read its levels by
// then, so the test stores new ones and loads them again itself.
TEST_F(TycoonCardsTest, StoredLevelsOutsideTheRangeReadAsTheNearestBound) {
    StartGame();
    UplayerPrefs::SetInt(ENUM_prefsKeys::AllPlanesSpeedBoosterCurrentLevel, -3);
    UplayerPrefs::SetInt(ENUM_prefsKeys::ExchangeRateBoosterCurrentLevel, 20);
    tycoon->LoadCurrentLevelNum();
    EXPECT_EQ(tycoon->allPlanesSpeedCurrentLevel, 0);
    EXPECT_EQ(tycoon->exchangeRateCurrentLevel, TycoonBoosterManager::kMaxLevel);
    EXPECT_EQ(Show<ExchangeRateController>()->level->text, "13");
}

// Three cars of level 13, one of them racing: the speed card can be bought, and buying takes all
// three (the racing one off the track), raises the level and recounts the race estimate.
TEST_F(TycoonCardsTest, BuyingTheSpeedLevelTakesThreeCarsTheRacingOneIncluded) {
    StartGame(R"({"1":13,"2":13,"3":13,"4":2})", R"({"1":true})");
    ASSERT_EQ(RacePathManager::ins->GetCarInRace(), 1);
    auto* card = Show<AllPlanesSpeedController>();
    // The racing car counts too: without the one from slot 1 this would read "2 /3" and the button
    // would stay disabled.
    EXPECT_EQ(card->QuantityNeeded->text, "3 /3");
    ASSERT_TRUE(card->BuyButton->interactable);

    card->BuyButton->click();
    EXPECT_EQ(tycoon->allPlanesSpeedCurrentLevel, 1);
    // The lot count has fallen as soon as the click returns, and the level 2 car in slot 4 is left
    // alone. The track is looked at two frames later.
    EXPECT_EQ(ParkingLotManager::ins->GetCarQuantityInParkingByIndex(13), 0);
    EXPECT_EQ(ParkingLotManager::ins->GetCarQuantityInParkingByIndex(2), 1);
    tw.stepFrames(2);
    EXPECT_EQ(RacePathManager::ins->GetCarInRace(), 0);
    // The card refilled itself after the purchase, as the test calls no Refresh. It now asks for
    // level 16, of which the lot has none, so the button is off again.
    EXPECT_EQ(card->carLevel->text, "Lvl.16");
    EXPECT_EQ(card->nextPercentage->text, "6 %");
    EXPECT_FALSE(card->BuyButton->interactable);
}

// The shop window's boosters tab holds the three cards, filled from the lot when the tab shows:
// the speed card's button buys by touch, and the next opening of the window fills them anew.
TEST_F(TycoonCardsTest, TheBoostersTabShowsTheCardsFromTheLotAndRefillsThemAtEveryOpening) {
    StartGame(R"({"1":13,"2":13,"3":13,"4":12})", R"({"1":true})");
    UplayerPrefs::SetInt(ENUM_prefsKeys::boosterTutorialState, 0);  // the tab's tip was seen
    HudEvenetHandler::ins->OpenShop();
    tw.stepFrames(2);
    ShopGuiController::ins->OpenBoostShop();
    tw.stepFrames(1);
    ASSERT_TRUE(ShopGuiController::ins->BoostShop->activeInHierarchy());
    ASSERT_NE(AllPlanesSpeedController::ins, nullptr);
    ASSERT_NE(ExchangeRateController::ins, nullptr);
    ASSERT_NE(OfflineEarningGuiController::ins, nullptr);
    struct Case {
        TycoonCardController* card;
        int car;
        const char* count;
        const char* description;
    };
    // The lot has three cars of level 13, one of level 12 and none of level 14, so the cards show
    // three different counts and just the speed card can be bought.
    const Case cases[] = {
        {AllPlanesSpeedController::ins, 13, "3 /3",
         "Three level 13 cars make every car faster by 3%"},
        {ExchangeRateController::ins, 14, "0 /3", "Three level 14 cars make gold cheaper by 5%"},
        {OfflineEarningGuiController::ins, 12, "1 /3",
         "Three level 12 cars raise the offline earnings by 2.5%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card->className());
        EXPECT_EQ(c.card->level->text, "1");
        EXPECT_EQ(c.card->previousPercentage->text, "0 %");
        EXPECT_EQ(c.card->carLevel->text, "Lvl." + std::to_string(c.car));
        EXPECT_EQ(c.card->QuantityNeeded->text, c.count);
        EXPECT_EQ(c.card->description->text, c.description);
        EXPECT_EQ(c.card->BuyButton->interactable, c.car == 13);
        // The card must show the same figure as the car's own view, in sprite and colour. The
        // lookup is asserted first, since comparing with a figure that was not found would prove
        // nothing.
        const CarViewSprite figure =
            CarViewSprite::Of(tw.world, CarRepository::GetCarByIndex(c.car).isometricView);
        ASSERT_TRUE(figure.found);
        EXPECT_EQ(c.card->carImage->sprite, figure.sprite);
        EXPECT_EQ(c.card->carImage->color, figure.color);
        EXPECT_TRUE(c.card->rightPart->activeInHierarchy());
        EXPECT_FALSE(c.card->TopLevelImage->activeInHierarchy());
    }

    // What the car rows say a car earns a second, by car level.
    const auto perSecond = [] {
        // Copies the texts instead of keeping rows, because a purchase replaces the rows. Rows
        // without an earnings text are skipped, and the map's order by car level puts the highest
        // car last.
        std::map<int, std::string> texts;
        for (const ShopItemController* row : ShopManager::ins->shopItemControllers)
            if (row->earningPerSecond != nullptr)
                texts[row->carIndex] = row->earningPerSecond->text;
        return texts;
    };
    // The second page too: the first page's cars earn too little for 3 % to show.
    ShopGuiController::ins->FillCarShopItems();
    const std::map<int, std::string> slower = perSecond();
    ASSERT_FALSE(slower.empty()) << "the car rows are listed";
    const int best = slower.rbegin()->first;  // the listed car earning most: the largest figure

    AllPlanesSpeedController* speed = AllPlanesSpeedController::ins;
    // Goes through a simulated touch rather than click(), so the button must also be reachable on
    // the screen.
    TouchDriver(tw.world).clickButton(*speed->BuyButton);
    EXPECT_EQ(tycoon->allPlanesSpeedCurrentLevel, 1);
    // The rows are built anew, under the hidden cars tab, with the cars 3 % faster.
    const std::map<int, std::string> faster = perSecond();
    // The best car must still be listed after the rebuild, or at() below would throw instead of
    // failing with a message.
    ASSERT_TRUE(faster.count(best));
    EXPECT_NE(faster.at(best), slower.at(best)) << best;
    ShopGuiController::ins->OpenCarShop();
    tw.stepFrames(1);
    for (const ShopItemController* row : ShopManager::ins->shopItemControllers) {
        SCOPED_TRACE(row->carIndex);
        ASSERT_NE(row->carName, nullptr);
        EXPECT_FALSE(row->carName->text.empty()) << "a rebuilt row shows its car";
        EXPECT_EQ(row->earningPerSecond->text, faster.at(row->carIndex));
    }
    ShopGuiController::ins->OpenBoostShop();
    tw.stepFrames(1);
    EXPECT_EQ(ParkingLotManager::ins->GetCarQuantityInParkingByIndex(13), 0);
    EXPECT_EQ(speed->carLevel->text, "Lvl.16");
    EXPECT_EQ(speed->nextPercentage->text, "6 %");
    EXPECT_FALSE(speed->BuyButton->interactable);

    // The window shows the tab it closed on, filled from the levels and the lot of now.
    HudEvenetHandler::ins->CloseShop(true);
    tw.stepFrames(2);
    // Changed while the window is closed, so the top level can appear on the card only if the
    // opening fills it again. 13 levels of 2.5 give the 32.5 % below.
    tycoon->offlineEarningCurrentLevel = TycoonBoosterManager::kMaxLevel;
    HudEvenetHandler::ins->OpenShop();
    tw.stepFrames(2);
    OfflineEarningGuiController* offline = OfflineEarningGuiController::ins;
    ASSERT_TRUE(offline->gameObject().activeInHierarchy());
    EXPECT_EQ(offline->level->text, "13");
    EXPECT_EQ(offline->previousPercentage->text, "32.5 %");
    EXPECT_TRUE(offline->TopLevelImage->activeInHierarchy());
    EXPECT_FALSE(offline->rightPart->activeInHierarchy());
    EXPECT_FALSE(offline->BuyButton->interactable);
}
