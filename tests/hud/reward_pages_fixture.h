/*
 * Prepares a HUD with reward pages and player state at known values, and gives tests short ways to
 * click buttons and ask what is shown. Set-up adds the managers to one core object, links the
 * currency displays, lets a frame pass and only then writes the starting values. The helpers look
 * pages up through the HUD's singletons at each call, so they work only between set-up and
 * tear-down.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/level_manager.h"
#include "core/level_repository.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "hud/congratulaton_maneger.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"
#include "hud/level_up_hud_controller.h"
#include "hud/tutorial_manager.h"
#include "hud/ui_page_priority_manager.h"
#include "hud/unlocked_car_hud_controller.h"
#include "store/rate_us_manager.h"
#include "tests/hud/effects_scene.h"
#include "tests/support/lot_scene_parts.h"

// The HUD with its reward pages and popup, and the effects, over the shipped car and level
// tables, the balances, the level, the rate-us state and the tour; no board. The player is at
// level 1 with car 1 unlocked, the balances at 0 and the board gate open.
class RewardPagesTest : public EffectsSceneTest {
  public:
    void SetUp() override {
        EffectsSceneTest::SetUp();
        engine::World& w = tw.world;
        // Waking is held back until all five managers are on the object, so one that looks for
        // another as it wakes does not depend on the order of these lines.
        w.holdWake();
        engine::GameObject* core = CreateCoreObject(w);
        coins = core->addComponent<CoinManager>();
        diamonds = core->addComponent<DiamondManager>();
        level = core->addComponent<LevelManager>();
        rateUs = core->addComponent<RateUsManager>();
        tour = core->addComponent<TutorialManager>();
        w.releaseWake();
        HudSceneBuilder::LinkCurrencies(w);
        // This frame must pass before the values below are written, or whatever the managers do as
        // they start could overwrite them.
        tw.stepFrames(1);
        SetLevel(1);
        CarRepository::SetLastFreeCar(1);
        CoinManager::quantity = 0;
        DiamondManager::quantity = 0;
        // The log is cleared last, so a test that reads it sees its own lines and not those of the
        // set-up.
        engine::Log::clear();
    }
    void TearDown() override {
        // The last free car and the two balances are static and outlive the scene. The car is put
        // back here; the balances are set to 0 again by the next set-up.
        CarRepository::SetLastFreeCar(1);
        EffectsSceneTest::TearDown();
    }

    void SetLevel(int number) {
        // The level is assigned directly and no experience is earned, so a test can start at a
        // chosen level without playing through the ones below it.
        level->currentLevel = LevelRepository::ins->GetLevelByIndex(number);
        level->currentXp = 0;
    }
    static HudEvenetHandler& Hud() { return *HudEvenetHandler::ins; }
    static UIPagePriorityManager& Order() { return *UIPagePriorityManager::ins; }
    static UnlockedCarHudController& UnlockedPage() {
        return *GameHudManager::ins->unlockedCarHudController;
    }
    static LevelUpHudController& LevelUpPage() {
        return *GameHudManager::ins->levelUpHudController;
    }
    static CongratulatonManeger& Popup() { return *CongratulatonManeger::ins; }
    static bool BoardOpen() { return EventHandleManager::ins->activeMouse; }
    static bool Shown(const engine::GameObject* page) {
        // A missing page counts as not shown. The whole hierarchy is asked, so a page that is on
        // under a hidden parent is not shown either.
        return page != nullptr && page->activeInHierarchy();
    }
    static bool UnlockedShown() { return Shown(UnlockedPage().page); }
    static bool LevelUpShown() { return Shown(LevelUpPage().page); }
    static bool RateUsShown() { return Shown(Hud().rateUsWindow); }
    static bool PopupShown() { return Popup().PageShown(); }
    // Clicks a page's close or confirm button as the player would.
    static void Click(engine::Button* button) {
        // A button the player could not see is not clicked. A failed assertion leaves only this
        // helper and the test goes on, so later failures may stem from the click that did not
        // happen.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        button->click();
    }

    // The world owns these components; the fixture only borrows the pointers, which are set anew
    // for each test.
    CoinManager* coins = nullptr;
    DiamondManager* diamonds = nullptr;
    LevelManager* level = nullptr;
    RateUsManager* rateUs = nullptr;
    TutorialManager* tour = nullptr;
};
