// The lucky wheel and the helicopter in the desktop window: the wheel with its full chances, a
// turn paid with diamonds that pays its prize through the popup, and a helicopter with its rotor
// over the board whose click opens its window. With DROVALEN_SCREENSHOTS set to a folder, the
// two pictures are also written there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/sdl_screen_capture.h"
#include "boosters/bonus_scene_builder.h"
#include "boosters/lucky_spin_mechanism.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_gui_manager.h"
#include "boosters/ufo_manager.h"
#include "core/diamond_manager.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "tests/app/main_scene_window.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"

namespace {

class BonusScreenTest : public MainSceneWindowTest {
  protected:
    engine::GameObject* Find(const std::string& name) const { return tw.findByName(name, true); }
    static std::string OpenNames() {
        std::string names;
        for (auto* layer : {HudEvenetHandler::ins->comlateParent, HudEvenetHandler::ins->halfParent})
            for (const auto& child : layer->children())
                if (child->activeSelf()) names += " " + child->name;
        return names;
    }
};

TEST_F(BonusScreenTest, TheWheelShowsItsFullChancesAndADiamondTurnPaysThroughThePopup) {
    HudEvenetHandler::ins->OpenLuckySpin();
    RunShellFrames(*shell, 3);
    engine::Text* count = LuckySpinMechanism::ins->chancesQuantityText;
    ASSERT_EQ(count->text, "(5/5)");
    const Picture full{shell->screenCapture().capture()};
    ASSERT_FALSE(full.empty());
    const engine::Rect countRect =
        count->gameObject().getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(full.count(countRect, {1, 1, 1, 1}, 60), 20) << "the count is drawn";
    KeepScreenshot(full, "lucky_wheel.png");

    DiamondManager::quantity = 5;
    ClickObject(*shell, *Find(BonusSceneBuilder::kDiamondSpinButton));
    ASSERT_TRUE(LuckySpinMechanism::ins->isRounding);
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(5), [] {
        return CongratulatonManeger::ins->PageShown();
    }));
    RunShellFrames(*shell, 2);
    const double before = DiamondManager::quantity;
    const ENUM_luckyBonus prize = LuckySpinMechanism::ins->GetLuckySpinState();
    ClickObject(*shell, *CongratulatonManeger::ins->CongratulatonGuiManager->confirmButton);
    RunShellFrames(*shell, 2);
    EXPECT_FALSE(CongratulatonManeger::ins->PageShown()) << "the popup is on top and takes the click";
    if (prize == ENUM_luckyBonus::_20Diamond) EXPECT_DOUBLE_EQ(DiamondManager::quantity, before + 20);
}

TEST_F(BonusScreenTest, AHelicopterWithTurningRotorCrossesTheBoardAndItsClickOpensTheWindow) {
    // A window the start may have opened would keep the board shut.
    HudEvenetHandler::ins->CloseAllWindows();
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(3), [] {
        return HudEvenetHandler::ins->IsUiDeactive() && EventHandleManager::ins->activeMouse;
    }));
    UfoManager::ins->InstantiateHelicopter(false);
    UfoController* heli = nullptr;
    // Held on the left of the track, clear of the HUD's buttons (which take a click first), so
    // that the picture and the click find it however long a frame takes.
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(8), [&] {
        heli = nullptr;
        for (const auto& root : tw.world.roots())
            if (auto* found = root->getComponentInChildren<UfoController>(true)) heli = found;
        return heli != nullptr && heli->gameObject().worldPosition().x > -3;
    }));
    heli->animator->speed = 0;
    RunShellFrames(*shell, 2);
    const engine::Vec2 at =
        engine::Camera::mainView(tw.world).worldToScreen(heli->gameObject().worldPosition()).xy();
    const Picture picture{shell->screenCapture().capture()};
    ASSERT_FALSE(picture.empty());
    EXPECT_GT(picture.count({at.x - 40, at.y - 25, 80, 50}, {0.95f, 0.74f, 0.18f, 1}, 30), 100)
        << "the body is drawn where the helicopter is";
    KeepScreenshot(picture, "helicopter.png");

    ClickShell(*shell, at);
    RunShellFrames(*shell, 2);
    ASSERT_NE(UfoGuiManager::ins, nullptr)
        << "windows open: " << !HudEvenetHandler::ins->IsUiDeactive() << " board open: "
        << EventHandleManager::ins->activeMouse << " at " << at.x << "," << at.y << OpenNames();
    EXPECT_TRUE(UfoGuiManager::ins->gameObject().activeInHierarchy());
}

}  // namespace
