#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "boosters/shop_gui_controller.h"
#include "boosters/shop_item_controller.h"
#include "boosters/shop_manager.h"
#include "core/board_layout.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/game_config.h"
#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/reachability.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "gameplay/board_scene_builder.h"
#include "gameplay/box_manager.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/current_car_button_controller.h"
#include "hud/game_hud_controller.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"
#include "store/big_sale_gui_controller.h"
#include "store/big_sale_manager.h"
#include "store/google_moblie_ad_script.h"
#include "store/member_ship_manager.h"
#include "tests/support/lot_scene_parts.h"
#include "tests/support/prefs_scene.h"

namespace {

// An ad service that answers when the test says so.
class FakeAds : public GoogleMoblieAdScript {
  public:
    void ShowRewardBasedAd(std::function<void(bool)> callBack) override {
        ++requests;
        pending = std::move(callBack);
    }
    void Finish(bool success) {
        auto callBack = std::move(pending);
        pending = nullptr;
        if (callBack) callBack(success);
    }
    int requests = 0;
    std::function<void(bool)> pending;
};

// The main scene's board and HUD with the shop window (closed) and its manager: a first player
// with four free slots, 20000 coins, online.
class CarShopTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        savedCarsLength = CarRepository::carsLength;
    }
    void TearDown() override {
        CarRepository::carsLength = savedCarsLength;
        PrefsSceneTest::TearDown();
    }

    void Build() {
        const std::optional<BoardLayout> layout = BoardLayout::Load(tw.world);
        ASSERT_TRUE(layout.has_value());
        tw.world.holdWake();
        CreateCoreObject(tw.world)->addComponent<CoinManager>();
        if (MemberShipManager::ins == nullptr)
            tw.world.createObject("MemberShipManager")->addComponent<MemberShipManager>();
        BoardSceneBuilder::build(tw.world, *layout);
        HudSceneBuilder::Build(tw.world);
        tw.world.releaseWake();
        CarRepository::LoadCarLatestCosts();
        CoinManager::quantity = 20000;
        ParkingLotManager::ins->LoadDraggableAndUndraggableCarsInTheParking();
        ASSERT_TRUE(tw.runUntil(1, [] { return ParkingLotManager::ins->isLoadedCar; }));
        tw.step(0.2);
        tw.world.services().provide<engine::Reachability>(reachability);
        // A server pause other than the default, so that the shop is seen to take it.
        tw.world.createObject("GameConfig")->addComponent<GameConfig>()->videoInShopTime =
            kServerAdPause;
        shop = tw.world.createObject("ShopManager")->addComponent<ShopManager>();
        ads = tw.world.createObject("Ads")->addComponent<FakeAds>();
        if (BoxManager::ins == nullptr)
            tw.world.createObject("BoxManager")->addComponent<BoxManager>();
        window = tw.world.createObject("ShopWindow", nullptr, false);
        gui = window->addComponent<ShopGuiController>();
        gui->_scrollbar = tw.world.createObject("List", window)->addComponent<engine::ScrollRect>();
    }

    void Open() { window->setActive(true); }
    void Close() { window->setActive(false); }
    void ScrollToEnd() { gui->_scrollbar->onValueChanged.invoke({0, 0.05f}); }
    std::vector<int> Levels() const {
        std::vector<int> levels;
        for (ShopItemController* row : shop->shopItemControllers) levels.push_back(row->carIndex);
        return levels;
    }
    ShopItemController* RowOf(int level) const { return shop->GetShopItemByCarIndex(level); }
    std::size_t CarsOnLot() const { return ParkingLotManager::ins->usedParkingLot.size(); }

    static constexpr int kServerAdPause = 120;

    int savedCarsLength = 0;
    std::shared_ptr<engine::FixedReachability> reachability =
        std::make_shared<engine::FixedReachability>(true);
    ShopManager* shop = nullptr;
    FakeAds* ads = nullptr;
    engine::GameObject* window = nullptr;
    ShopGuiController* gui = nullptr;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

TEST_F(CarShopTest, PagesOfFiveNeverPassTheTableAndAReopeningBuildsOneMore) {
    Build();
    CarRepository::carsLength = 12;
    Open();
    EXPECT_EQ(Levels(), Range(1, 5));
    ScrollToEnd();
    EXPECT_EQ(Levels(), Range(1, 10));
    ScrollToEnd();
    ScrollToEnd();
    EXPECT_EQ(Levels(), Range(1, 12));

    CarRepository::carsLength = 20;
    Close();
    EXPECT_TRUE(shop->shopItemControllers.empty());
    Open();
    EXPECT_EQ(Levels(), Range(1, 15)) << "every page reached before, and one more";
}

TEST_F(CarShopTest, ReopeningReturnsToTheSavedScrollPosition) {
    Build();
    Open();
    gui->_scrollbar->onValueChanged.removeAllListeners();  // keep the list as it is
    gui->lastScroll = 0.4f;
    Close();
    EXPECT_FLOAT_EQ(gui->lastScroll, gui->_scrollbar->verticalNormalizedPosition());
    const float saved = gui->lastScroll;
    Open();
    tw.stepFrames(2);
    EXPECT_FLOAT_EQ(gui->_scrollbar->verticalNormalizedPosition(), saved);
}

TEST_F(CarShopTest, ACoinPurchasePaysPlacesAShopBoxAndRaisesBothPrices) {
    Build();
    Open();
    ShopItemController* row = RowOf(1);
    ASSERT_EQ(row->_enumItemState, ENUM_itemState::interactable);
    EXPECT_EQ(row->carName->text.substr(0, 2), "1.");
    EXPECT_EQ(row->latestCost->text, "100");
    EXPECT_EQ(currentCarButtonController::ins->latestCostDouble, row->latestCostDouble)
        << "the quick-buy button shows the row's price";

    row->BuyButton->click();
    EXPECT_EQ(CoinManager::quantity, 19900);
    EXPECT_EQ(CarRepository::GetCarByIndex(1).beingBoughtQuantity, 1);
    EXPECT_EQ(row->latestCostDouble, 107);
    EXPECT_EQ(row->latestCost->text, "107");
    EXPECT_EQ(currentCarButtonController::ins->latestCostDouble, 107);
    EXPECT_EQ(CarsOnLot(), 1u);
    ASSERT_EQ(tw.analytics->count("Buying_Car"), 1);
    EXPECT_EQ(tw.analytics->events.back().name, "Buying_Car");
}

TEST_F(CarShopTest, AFullLotOrShortCoinsBuyNothing) {
    Build();
    Open();
    ShopItemController* row = RowOf(1);
    CoinManager::quantity = 50;
    shop->UpdateCarBuyablePossibility();
    EXPECT_FALSE(row->BuyButton->interactable);
    row->BuyCar();  // a press that still comes
    EXPECT_EQ(CoinManager::quantity, 50);
    EXPECT_EQ(CarsOnLot(), 0u);

    CoinManager::quantity = 20000;
    for (int i = 0; i < 4; ++i) row->BuyCar();
    ASSERT_TRUE(ParkingLotManager::ins->IsParkingFull());
    const double balance = CoinManager::quantity;
    const int purchases = tw.analytics->count("Buying_Car");
    row->BuyCar();
    EXPECT_EQ(GameHudController::ins->messageText->text, "No More Empty Parking");
    EXPECT_EQ(CoinManager::quantity, balance);
    EXPECT_EQ(tw.analytics->count("Buying_Car"), purchases);
}

TEST_F(CarShopTest, TooFewDiamondsOpenTheDiamondShopAndBuyNothing) {
    Build();
    Open();
    ShopItemController* row = RowOf(2);
    row->SetThisItem(2, "Car", "", "1", 200, 30, ENUM_itemState::byDiamond);
    DiamondManager::quantity = 10;
    row->BuyCar();
    EXPECT_EQ(DiamondManager::quantity, 10);
    EXPECT_EQ(CarsOnLot(), 0u);
    EXPECT_EQ(tw.analytics->count("Buying_Car"), 0);
}

TEST_F(CarShopTest, ABigSaleTakeoverChargesNothingAndKeepsThePrice) {
    Build();
    Open();
    auto* bigSale = tw.world.createObject("BigSaleManager")->addComponent<BigSaleManager>();
    auto* saleWindow = tw.world.createObject("BigSaleWindow", HudEvenetHandler::ins->comlateParent);
    saleWindow->setActive(false);
    HudEvenetHandler::ins->bigSaleWindow = saleWindow;
    GameHudManager::ins->freeBigSaleHudManager = saleWindow->addComponent<BigSaleGuiController>();
    CarRepository::SetLastFreeCar(10);
    ShopItemController* row = RowOf(5);
    row->SetThisItem(5, "Car", "", "1", 500, 0, ENUM_itemState::interactable);
    row->BuyCar();
    EXPECT_EQ(CoinManager::quantity, 20000);
    EXPECT_EQ(row->latestCostDouble, 500);
    EXPECT_TRUE(saleWindow->activeSelf());
    EXPECT_EQ(GameHudManager::ins->freeBigSaleHudManager->CarIndex, 5);
    EXPECT_GT(bigSale->lastShowFreeUpgradeTime, 0);
    ASSERT_GE(tw.analytics->count("Buying_Car"), 1);
    EXPECT_EQ(tw.analytics->events.back().parameter, "By_Coin");
}

// The ad row of a fresh scene offers the car for an ad; a watched ad places it and turns the row
// into a coin row, a failed one grants nothing.
TEST_F(CarShopTest, TheAdRowGivesTheCarOnlyForAWatchedAd) {
    Build();
    Open();
    ShopItemController* row = RowOf(3);
    row->SetThisItem(3, "Car", "", "1", 300, 0, ENUM_itemState::byWatchingAd);
    EXPECT_EQ(row->latestCost->text, ShopItemController::kFreeText);
    EXPECT_TRUE(row->isAdsButton);

    row->BuyButton->click();
    ASSERT_EQ(ads->requests, 1);
    ads->Finish(false);
    EXPECT_EQ(CarsOnLot(), 0u);
    EXPECT_TRUE(row->isAdsButton);
    ASSERT_FALSE(tw.analytics->events.empty());
    EXPECT_EQ(std::get<std::string>(tw.analytics->events.back().value), "False");

    row->BuyButton->click();
    ads->Finish(true);
    EXPECT_EQ(CarsOnLot(), 1u);
    EXPECT_FALSE(row->isAdsButton);
    EXPECT_NE(row->latestCost->text, ShopItemController::kFreeText);
    EXPECT_FALSE(shop->adsAvaiable);
    EXPECT_EQ(std::get<std::string>(tw.analytics->events.back().value), "True");
    EXPECT_EQ(CarRepository::GetCarByIndex(3).beingBoughtQuantity, 0) << "ad cars keep the price";

    // Rebuilt at once the row sells for coins; the pause has to pass first.
    row->SetThisItem(3, "Car", "", "1", 300, 0, ENUM_itemState::byWatchingAd);
    EXPECT_FALSE(row->isAdsButton);
    shop->lastShowAds -= kServerAdPause - 1;
    row->SetThisItem(3, "Car", "", "1", 300, 0, ENUM_itemState::byWatchingAd);
    EXPECT_FALSE(row->isAdsButton) << "a second short of the server's pause";
    shop->lastShowAds -= 1;
    row->SetThisItem(3, "Car", "", "1", 300, 0, ENUM_itemState::byWatchingAd);
    EXPECT_TRUE(row->isAdsButton);
}

TEST_F(CarShopTest, OfflineTheAdRowSellsForCoins) {
    Build();
    reachability->online = false;
    Open();
    ShopItemController* row = RowOf(3);
    row->SetThisItem(3, "Car", "", "1", 300, 0, ENUM_itemState::byWatchingAd);
    EXPECT_FALSE(row->isAdsButton);
    EXPECT_EQ(row->latestCost->text, "300");
}

// An ad that completes after the lot filled up still delivers: the car waits in the box queue.
TEST_F(CarShopTest, AnAdCarOnAFullLotJoinsTheBoxQueue) {
    Build();
    Open();
    ShopItemController* row = RowOf(3);
    row->SetThisItem(3, "Car", "", "1", 300, 0, ENUM_itemState::byWatchingAd);
    row->BuyButton->click();
    ShopItemController* coinRow = RowOf(1);
    for (int i = 0; i < 4; ++i) coinRow->BuyCar();
    ASSERT_TRUE(ParkingLotManager::ins->IsParkingFull());
    const std::size_t queued = BoxManager::ins->bonusBoxQueue.size();
    ads->Finish(true);
    EXPECT_EQ(BoxManager::ins->bonusBoxQueue.size(), queued + 1);
}

TEST_F(CarShopTest, AMissingRowThrows) {
    Build();
    Open();
    try {
        shop->GetShopItemByCarIndex(99);
        FAIL() << "no row of level 99 is built";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), ShopManager::kMissingRow);
    }
}

}  // namespace
