// The tycoon cards in the desktop window: at player level 16 the shop button and the boosters tab
// open the three cards by mouse, each with its texts and the figure of the car it asks for; with
// three level-13 cars on the lot, one of them racing, a click on the speed card buys its first
// level. With DROVALEN_SCREENSHOTS set to a folder, the tab before and after the purchase
// is written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/sdl_screen_capture.h"
#include "boosters/all_planes_speed_controller.h"
#include "boosters/exchange_rate_controller.h"
#include "boosters/offline_earning_gui_controller.h"
#include "boosters/shop_gui_controller.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/enum_prefs_keys.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/hud_evenet_handler.h"
#include "tests/app/main_scene_window.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"

namespace {

class TycoonCardsScreenTest : public MainSceneWindowTest {
  protected:
    void StoreBeforeStart() override {
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, ShopGuiController::kBoostShopLevel);
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 16);
        UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot,
                                R"({"1":13,"2":13,"3":13,"4":12})");
        UplayerPrefs::SetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex, R"({"1":true})");
    }
    // The text is drawn: enough pixels of its colour inside its rectangle.
    static void ExpectDrawn(const Picture& picture, const engine::Text& text) {
        EXPECT_GT(picture.count(ScreenRectOf(text.gameObject()), text.color, 60), 8)
            << text.gameObject().name << " \"" << text.text << "\"";
    }
};

TEST_F(TycoonCardsScreenTest, TheBoostersTabShowsTheThreeCardsAndAClickBuysTheSpeedLevel) {
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(2),
                              [] { return RacePathManager::ins->GetCarInRace() == 1; }));
    engine::GameObject* shopButton = nullptr;  // the HUD reveals it a moment after the start
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(2), [&] {
        return (shopButton = tw.findByName("ShopButton")) != nullptr;
    }));
    ClickObject(*shell, *shopButton);
    ASSERT_TRUE(HudEvenetHandler::ins->shopWindow->activeInHierarchy());
    ShopGuiController& gui = *ShopGuiController::ins;
    ClickObject(*shell, gui.BoostShopButton->gameObject());
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(1), [&] {
        return gui.BoostShop->activeInHierarchy() && AllPlanesSpeedController::ins != nullptr;
    }));
    RunShellFrames(*shell, 3);

    const Picture tab{shell->screenCapture().capture()};
    ASSERT_FALSE(tab.empty());
    struct Case {
        TycoonCardController* card;
        const char* next;
        const char* carLevel;
        const char* count;
    };
    const Case cases[] = {{AllPlanesSpeedController::ins, "3 %", "Lvl.13", "3 /3"},
                          {ExchangeRateController::ins, "5 %", "Lvl.14", "0 /3"},
                          {OfflineEarningGuiController::ins, "2.5 %", "Lvl.12", "1 /3"}};
    for (const Case& c : cases) {
        ASSERT_NE(c.card, nullptr);
        SCOPED_TRACE(c.card->className());
        EXPECT_EQ(c.card->level->text, "1");
        EXPECT_EQ(c.card->previousPercentage->text, "0 %");
        EXPECT_EQ(c.card->nextPercentage->text, c.next);
        EXPECT_EQ(c.card->carLevel->text, c.carLevel);
        EXPECT_EQ(c.card->QuantityNeeded->text, c.count);
        for (const engine::Text* text :
             {c.card->level, c.card->previousPercentage, c.card->nextPercentage, c.card->carLevel,
              c.card->QuantityNeeded, c.card->description})
            ExpectDrawn(tab, *text);
        EXPECT_GT(tab.count(ScreenRectOf(c.card->carImage->gameObject()), c.card->carImage->color, 30),
                  200)
            << "the car's figure";
    }
    KeepScreenshot(tab, "boosters_tab.png");

    AllPlanesSpeedController& speed = *AllPlanesSpeedController::ins;
    ASSERT_TRUE(speed.BuyButton->interactable);
    ClickObject(*shell, speed.BuyButton->gameObject());
    EXPECT_EQ(TycoonBoosterManager::ins->allPlanesSpeedCurrentLevel, 1);
    EXPECT_EQ(ParkingLotManager::ins->GetCarQuantityInParkingByIndex(13), 0);
    EXPECT_EQ(ParkingLotManager::ins->GetCarQuantityInParkingByIndex(12), 1);
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(2), [] {
        return RacePathManager::ins->GetCarInRace() == 0;
    })) << "the racing car left the track";
    EXPECT_EQ(speed.level->text, "2");
    EXPECT_EQ(speed.previousPercentage->text, "3 %");
    EXPECT_EQ(speed.carLevel->text, "Lvl.16");
    EXPECT_EQ(speed.QuantityNeeded->text, "0 /3");
    EXPECT_FALSE(speed.BuyButton->interactable);
    RunShellFrames(*shell, 2);
    const Picture bought{shell->screenCapture().capture()};
    ExpectDrawn(bought, *speed.carLevel);
    KeepScreenshot(bought, "boosters_tab_bought.png");
}

}  // namespace
