// The shop window of the main scene: the HUD's shop opens the car list in pages, the wheel loads
// the next page, a coin row drops a shop box, "FREE!" plays the stand-in ad, and the tabs open
// by level and scene kind, the boosters tab with its cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/all_planes_speed_controller.h"
#include "boosters/others_shop_manager.h"
#include "boosters/shop_gui_controller.h"
#include "boosters/shop_item_controller.h"
#include "boosters/shop_manager.h"
#include "boosters/shop_window_builder.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/game_manager.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/reachability.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "gameplay/box_manager.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_element_position.h"
#include "store/google_moblie_ad_script.h"
#include "tests/support/prefs_scene.h"
#include "tests/support/touch_driver.h"

namespace {

using S = ENUM_itemState;

// The main scene at a player level, online, with cars unlocked up to level 8 of the shipped
// table: rows 1 to 3 sell for coins, 4 for an ad, 5 and 6 for diamonds, 7 and 8 are locked with
// their unlock car, the rest unknown.
class ShopWindowTest : public PrefsSceneTest {
  protected:
    void StartGame(int level) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, level);
        tw.world.services().provide<engine::Reachability>(reachability);
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        ASSERT_TRUE(tw.runUntil(2, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
        CarRepository::SetLastFreeCar(8);
        CarRepository::SetItemState();
        CoinManager::quantity = 1e6;
        gui = engine::FindInScene<ShopGuiController>(tw.world);
        ASSERT_NE(gui, nullptr);
    }
    void OpenShop() {
        HudEvenetHandler::ins->OpenShop();
        tw.stepFrames(2);
    }
    std::vector<S> States() const {
        std::vector<S> states;
        for (ShopItemController* row : ShopManager::ins->shopItemControllers)
            states.push_back(row->_enumItemState);
        return states;
    }
    ShopItemController* Row(int level) const {
        return ShopManager::ins->GetShopItemByCarIndex(level);
    }
    std::size_t CarsOnLot() const { return ParkingLotManager::ins->usedParkingLot.size(); }
    bool TabShown(engine::GameObject* tab) const { return tab->activeInHierarchy(); }

    std::shared_ptr<engine::FixedReachability> reachability =
        std::make_shared<engine::FixedReachability>(true);
    ShopGuiController* gui = nullptr;
};

TEST_F(ShopWindowTest, TheShopOpensOnTheCarListAndTheWheelLoadsTheNextPage) {
    StartGame(3);
    OpenShop();
    ASSERT_TRUE(HudEvenetHandler::ins->shopWindow->activeInHierarchy());
    EXPECT_TRUE(TabShown(gui->CarShop));
    EXPECT_EQ(States(), (std::vector<S>{S::interactable, S::interactable, S::interactable,
                                        S::byWatchingAd, S::byDiamond}));
    EXPECT_EQ(Row(4)->latestCost->text, ShopItemController::kFreeText);
    EXPECT_EQ(Row(1)->carName->text.rfind("1.", 0), 0u) << Row(1)->carName->text;
    EXPECT_NE(Row(1)->earningPerSecond->text.find("/sec"), std::string::npos);

    // The wheel over the list scrolls it to its end, which asks for the next page.
    auto& input = engine::Input::of(tw.world);
    const engine::Rect list =
        gui->_scrollbar->gameObject().getComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 centre{list.x + list.width / 2, list.y + list.height / 2};
    ASSERT_TRUE(tw.runUntil(3, [&] {
        input.scrollWheel(centre, -3);
        return ShopManager::ins->shopItemControllers.size() == 10;
    }));
    EXPECT_EQ(States(), (std::vector<S>{S::interactable, S::interactable, S::interactable,
                                        S::byWatchingAd, S::byDiamond, S::byDiamond,
                                        S::lockedByInfo, S::lockedByInfo, S::lockedUnknown,
                                        S::lockedUnknown}));
    EXPECT_EQ(Row(7)->lockedCarIndex->text, "11");

    HudEvenetHandler::ins->CloseShop(true);
    tw.stepFrames(2);
    EXPECT_TRUE(ShopManager::ins->shopItemControllers.empty()) << "closing destroys the rows";
}

TEST_F(ShopWindowTest, AClickOnACoinRowDropsAShopBoxAndFreePlaysTheAd) {
    StartGame(3);
    OpenShop();
    TouchDriver touch(tw.world);
    const std::size_t cars = CarsOnLot();
    const double coins = CoinManager::quantity;
    touch.clickButton(*Row(1)->BuyButton);
    EXPECT_EQ(CarsOnLot(), cars + 1);
    EXPECT_LT(CoinManager::quantity, coins);

    touch.clickButton(*Row(4)->BuyButton);
    GoogleMoblieAdScript* ads = GoogleMoblieAdScript::ins;
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->adIsShowing);
    ASSERT_TRUE(tw.runUntil(5, [&] { return !ads->adIsShowing; }));
    EXPECT_EQ(CarsOnLot(), cars + 2) << "the ad's car";
    EXPECT_FALSE(Row(4)->isAdsButton);
}

struct TabCase {
    const char* name;
    int level;
    bool eventScene;
    bool upgrades;
    bool boosters;
};

class ShopTabGates : public ShopWindowTest, public ::testing::WithParamInterface<TabCase> {};

// The tab buttons unlock with the level and the tabs open only then; the event scene always has
// the upgrade tab and never the boosters tab.
TEST_P(ShopTabGates, OpenByLevelAndSceneKind) {
    const TabCase& c = GetParam();
    StartGame(c.level);
    if (c.eventScene) GameManager::enumRaceType = ENUM_raceType::space;
    OpenShop();
    const auto unlocked = [](engine::Image* face) {
        return face->gameObject().getComponent<engine::Button>()->interactable;
    };
    EXPECT_EQ(unlocked(gui->UpgradeShopButton), c.upgrades);
    EXPECT_EQ(unlocked(gui->BoostShopButton), c.boosters);
    if (c.upgrades) {
        EXPECT_EQ(gui->upgradeShopText->text, "Upgrades");
    }

    gui->OpenUpgradeShop();
    EXPECT_EQ(TabShown(gui->UpgradeShop), c.upgrades);
    EXPECT_EQ(TabShown(gui->CarShop), !c.upgrades);
    gui->OpenBoostShop();
    EXPECT_EQ(TabShown(gui->BoostShop), c.boosters);
    // The cards inside fill only when the tab shows.
    EXPECT_EQ(AllPlanesSpeedController::ins != nullptr &&
                  AllPlanesSpeedController::ins->carLevel->text == "Lvl.13",
              c.boosters);
    gui->OpenCarShop();
    EXPECT_TRUE(TabShown(gui->CarShop));
    EXPECT_EQ(gui->CarShopButton->sprite, gui->topButton[0]);
    EXPECT_EQ(gui->UpgradeShopButton->sprite, gui->topButton[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopTabGates,
    ::testing::Values(TabCase{"Level9", 9, false, false, false},
                      TabCase{"Level10", 10, false, true, false},
                      TabCase{"Level16", 16, false, true, true},
                      TabCase{"EventLevel1", 1, true, true, false},
                      TabCase{"EventLevel16", 16, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The upgrade tab lists its rows once opened, and the tour finds its anchors in the window.
TEST_F(ShopWindowTest, TheUpgradeTabListsItsRowsAndTheTourFindsItsAnchors) {
    StartGame(10);
    OpenShop();
    gui->OpenUpgradeShop();
    tw.stepFrames(2);
    ASSERT_NE(OthersShopManager::ins, nullptr);
    EXPECT_FALSE(OthersShopManager::ins->earningIncreaseItemsControllers.empty());
    EXPECT_FALSE(OthersShopManager::ins->discountItemControllers.empty());
    auto* anchors = TutorialElementPosition::ins;
    ASSERT_NE(anchors, nullptr);
    EXPECT_EQ(anchors->elementPosition[10].pos,
              gui->UpgradeShopButton->gameObject().getComponent<engine::RectTransform>());
    EXPECT_EQ(anchors->elementPosition[17].pos,
              gui->BoostShopButton->gameObject().getComponent<engine::RectTransform>());
    ASSERT_NE(anchors->elementPosition[12].pos, nullptr);
    EXPECT_EQ(anchors->elementPosition[12].pos->gameObject().name, "CloseButton");
}

}  // namespace
