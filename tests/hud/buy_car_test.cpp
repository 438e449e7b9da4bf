/*
 * Exercises buying a car with the HUD's buy button on a real board with real coins. Build raises
 * the scene and fills the button; a test then changes the balance, the lot or the sale offer and
 * calls BuyCar or clicks. A purchase touches the balance, the car's bought count, the price, the
 * lot and the analytics, so the tests compare these together to tell a completed purchase from a
 * refused or diverted one. Balance and race type are static, so they are set for each scene.
 */
#include "hud/current_car_button_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "core/board_layout.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/text.h"
#include "gameplay/board_scene_builder.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"
#include "store/big_sale_gui_controller.h"
#include "store/big_sale_manager.h"
#include "store/member_ship_manager.h"
#include "tests/support/lot_scene_parts.h"
#include "tests/support/prefs_scene.h"
#include "tests/support/touch_driver.h"

namespace {

// The board and the HUD of the main scene with the coin balance, run until the lot stands and the
// buy button is filled. A first player: level 1, four free slots, the level-1 car on the button.
class BuyCarTest : public PrefsSceneTest {
  protected:
    // The race type is set before anything is created, since it decides whether the big sale may
    // step in. A failed ASSERT leaves only Build, and the calling test goes on.
    void Build(ENUM_raceType race = ENUM_raceType::central) {
        GameManager::enumRaceType = race;
        const std::optional<BoardLayout> layout = BoardLayout::Load(tw.world);
        ASSERT_TRUE(layout.has_value());
        // The hold covers the coin manager, the board and the HUD, so none of them wakes while the
        // others are still missing.
        tw.world.holdWake();
        coins = CreateCoreObject(tw.world)->addComponent<CoinManager>();
        // Created only when no instance exists yet, so there is one membership manager at most
        // from here.
        if (MemberShipManager::ins == nullptr)
            tw.world.createObject("MemberShipManager")->addComponent<MemberShipManager>();
        BoardSceneBuilder::build(tw.world, *layout);
        HudSceneBuilder::Build(tw.world);
        tw.world.releaseWake();
        // The game manager's start-up loads that the button and the lot read.
        CarRepository::LoadCarLatestCosts();
        // Set after the objects have woken, so the tests start from exactly this balance.
        CoinManager::quantity = 20000;
        ParkingLotManager::ins->LoadDraggableAndUndraggableCarsInTheParking();
        ASSERT_TRUE(tw.runUntil(1, [] { return ParkingLotManager::ins->isLoadedCar; }));
        // The lot is loaded by now; the extra time lets the button fill in its car and price.
        tw.step(0.2);
        button = currentCarButtonController::ins;
        ASSERT_NE(button, nullptr);
    }

    // A big sale that the next purchase from the button would trigger, with its window.
    void OfferBigSale() {
        CarRepository::SetLastFreeCar(10);  // the button then sells car 5: five levels lower
        // The button has already been filled for a level 1 car, so it must be initialised again to
        // pick up the new last free car.
        button->StartRoutine(button->InitButton());
        tw.step(0.2);
        ASSERT_EQ(button->carIndex, 5);
        bigSale = tw.world.createObject("BigSaleManager")->addComponent<BigSaleManager>();
        auto* window = tw.world.createObject("BigSaleWindow", HudEvenetHandler::ins->comlateParent);
        // Starts hidden, so an active window later proves that the purchase opened it.
        window->setActive(false);
        HudEvenetHandler::ins->bigSaleWindow = window;
        GameHudManager::ins->freeBigSaleHudManager = window->addComponent<BigSaleGuiController>();
    }

    // Counts purchases asked for, not paid: the event is also sent when the big sale takes over.
    int Purchases() const { return tw.analytics->count("Buying_Car"); }
    std::size_t CarsOnLot() const { return ParkingLotManager::ins->usedParkingLot.size(); }

    CoinManager* coins = nullptr;
    currentCarButtonController* button = nullptr;
    BigSaleManager* bigSale = nullptr;
};

// The first car costs 100, which leaves 19900 of 20000 and raises the price to 107.
TEST_F(BuyCarTest, PurchasePaysCountsPlacesAndRaisesThePriceBySevenPercent) {
    Build();
    EXPECT_EQ(button->carIndex, 1);
    EXPECT_EQ(button->latestCostDouble, 100);
    EXPECT_EQ(button->coinText->text, "100");
    EXPECT_EQ(button->carIndexTxt->text, "1");
    EXPECT_TRUE(button->buyButton->interactable);

    button->BuyCar(0);
    EXPECT_EQ(CoinManager::quantity, 19900);
    EXPECT_EQ(CarRepository::GetCarByIndex(1).beingBoughtQuantity, 1);
    EXPECT_EQ(button->latestCostDouble, 107);
    EXPECT_EQ(button->coinText->text, "107");
    EXPECT_EQ(CarsOnLot(), 1u);
    ASSERT_EQ(Purchases(), 1);
    const auto& event = tw.analytics->events.back();
    EXPECT_EQ(event.parameter, "Current_Car");
    // The event value is a variant, and std::get throws if it holds anything but a long long.
    EXPECT_EQ(std::get<long long>(event.value), 1);
    EXPECT_EQ(GameHudController::ins->coinText->text, "19,900");

    button->BuyCar(0);
    EXPECT_EQ(button->latestCostDouble, 114);  // 107 x 1.07 = 114.49, rounded
    EXPECT_EQ(CarsOnLot(), 2u);
}

TEST_F(BuyCarTest, FullLotShowsTheMessageAndSendsNothing) {
    Build();
    // Four cars fill the four free slots. They cost 100, 107, 114 and about 122, far below the
    // balance, so the fifth try can fail only for lack of room.
    for (int i = 0; i < 4; ++i) button->BuyCar(0);
    ASSERT_TRUE(ParkingLotManager::ins->IsParkingFull());
    const double balance = CoinManager::quantity;
    const int purchases = Purchases();

    button->BuyCar(0);
    EXPECT_EQ(GameHudController::ins->messageText->text, "No More Empty Parking");
    EXPECT_TRUE(GameHudController::ins->warningMsg->activeSelf());
    EXPECT_EQ(Purchases(), purchases);
    EXPECT_EQ(CoinManager::quantity, balance);
}

TEST_F(BuyCarTest, ShortCoinsChangeNothing) {
    Build();
    // One coin short of the price of 100. The static is written directly, so the button has to be
    // told to check again.
    CoinManager::quantity = 99;
    button->UpdateCarBuyablePossibility();
    EXPECT_FALSE(button->buyButton->interactable);

    // A call past the button (the tour, a stale state) finds the balance short.
    button->BuyCar(0);
    EXPECT_EQ(CoinManager::quantity, 99);
    EXPECT_EQ(Purchases(), 0);
    EXPECT_EQ(CarsOnLot(), 0u);
    EXPECT_EQ(CarRepository::GetCarByIndex(1).beingBoughtQuantity, 0);
    EXPECT_EQ(button->latestCostDouble, 100);
    EXPECT_FALSE(GameHudController::ins->warningMsg->activeSelf());
}

// With an offer pending, BuyCar opens the sale window for the button's car, level 5, and stops
// there: no coins leave and no car is placed, although the purchase event is still sent.
TEST_F(BuyCarTest, MainGameLetsTheBigSaleTakeThePurchaseOver) {
    Build();
    OfferBigSale();
    const double balance = CoinManager::quantity;
    button->BuyCar(0);
    EXPECT_TRUE(HudEvenetHandler::ins->bigSaleWindow->activeSelf());
    EXPECT_EQ(GameHudManager::ins->freeBigSaleHudManager->CarIndex, 5);
    EXPECT_EQ(CoinManager::quantity, balance);
    EXPECT_EQ(CarsOnLot(), 0u);
    EXPECT_EQ(Purchases(), 1);  // the purchase was asked for
    EXPECT_GT(bigSale->lastShowFreeUpgradeTime, 0);
}

// The offer is the same as in the main game and only the race type differs, so the purchase has to
// go through as usual.
TEST_F(BuyCarTest, EventSceneNeverOffersTheBigSale) {
    Build(ENUM_raceType::space);
    OfferBigSale();
    const double balance = CoinManager::quantity;
    // Read before buying, because the purchase itself raises the price.
    const double price = button->latestCostDouble;
    button->BuyCar(0);
    EXPECT_FALSE(HudEvenetHandler::ins->bigSaleWindow->activeSelf());
    EXPECT_EQ(CoinManager::quantity, balance - price);
    EXPECT_EQ(CarsOnLot(), 1u);
}

// Goes through the touch driver instead of calling BuyCar, so it also covers the link from the
// button to the purchase.
TEST_F(BuyCarTest, ClickOnTheButtonBuysIntoAFreeSlot) {
    Build();
    TouchDriver touch(tw.world);
    touch.clickButton(*button->buyButton);
    EXPECT_EQ(CarsOnLot(), 1u);
    EXPECT_EQ(CoinManager::quantity, 19900);
}

}  // namespace
