// The HUD's booster icons in the desktop window: a click on the speed icon while double speed
// runs shows the popup with its line, over whatever lies under it, until 3 s of game time after
// the click; a second click starts the 3 s anew; the earnings icon with nothing running shows
// nothing. A click on an icon stays with the icon: no window opens and the board gets no touch.
// With DROVALEN_SCREENSHOTS set to a folder, the picture of the open popup is written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "boosters/booster_popup_controller.h"
#include "boosters/booster_popup_scene_builder.h"
#include "boosters/earning_booster_manager.h"
#include "boosters/earning_increasement_hud_manager.h"
#include "boosters/speed_booster_manager.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/ui_tree.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/popup_item_controller.h"
#include "hud/ui_builder.h"
#include "tests/app/main_scene_window.h"
#include "tests/app/picture.h"

namespace {

class BoosterPopupScreenTest : public MainSceneWindowTest {
  protected:
    void SetUp() override {
        MainSceneWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // A window the start may have opened would cover the top bar.
        HudEvenetHandler::ins->CloseAllWindows();
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(3), [] {
            return HudEvenetHandler::ins->IsUiDeactive() && EventHandleManager::ins->activeMouse;
        }));
        for (const auto& root : tw.world.roots())
            if (auto* found = root->getComponentInChildren<BoosterPopupController>(true))
                popup = found;
        ASSERT_NE(popup, nullptr);
    }

    engine::GameObject& Panel() const { return popup->oneLinePopup->gameObject(); }
    bool Shown() const { return Panel().activeInHierarchy(); }
    double Now() const { return tw.world.time().time; }
    static engine::Vec2 Centre(const engine::RectTransform* icon) {
        const engine::Rect r = icon->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Clicks the icon and checks that the click went to it alone: the topmost target under the
    // point is the icon, no window opened, and the board took no touch.
    void ClickIcon(const engine::RectTransform* icon) {
        const engine::Vec2 at = Centre(icon);
        const engine::GameObject* hit = engine::UiTree::raycast(tw.world, at);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == &icon->gameObject() || hit->parent() == &icon->gameObject())
            << hit->name << " lies over " << icon->gameObject().name;
        ClickShell(*shell, at);
        const engine::Input& input = engine::Input::of(tw.world);
        EXPECT_TRUE(input.touchOnUi());
        EXPECT_EQ(input.pressedObject(), nullptr);
        EXPECT_TRUE(HudEvenetHandler::ins->IsUiDeactive()) << "a window opened under the icon";
    }
    // Frames until the panel is gone; the game seconds from `since` to then, or -1 when it stays.
    double SecondsUntilGone(double since) {
        if (!RunShellUntil(*shell, FramesFor(4), [this] { return !Shown(); })) return -1;
        return Now() - since;
    }

    BoosterPopupController* popup = nullptr;
};

// The popup's 3 s, give or take the rounding of the summed frame times, and at most two frames
// late (each of its two waits ends on the first frame past it).
constexpr double kEarliest = 3.0 - 1e-9;
constexpr double kLatest = 3.0 + 2 * DesktopShell::kMaxFrameSeconds;

TEST_F(BoosterPopupScreenTest, TheSpeedIconShowsTheBoosterForThreeSecondsAndAgainOnASecondTap) {
    SpeedBoosterManager::ins->BoostSpeed2XByTime(600);
    ASSERT_TRUE(SpeedBoosterManager::ins->isTimerRunning);

    ClickIcon(popup->speedBoosterIcon);
    double tapped = Now();
    ASSERT_TRUE(Shown());
    ASSERT_EQ(popup->LineCount(), 1);
    const engine::GameObject& line = *Panel().child(0);
    EXPECT_EQ(line.name, BoosterPopupSceneBuilder::kWatchVideoItem);
    EXPECT_EQ(popup->oneLinePopup->sizeDelta.y, BoosterPopupController::kOneLineHeight);
    EXPECT_EQ(popup->anim->currentState(), "OpenPopup");

    RunShellFrames(*shell, 10);  // the opening has played
    const Picture picture{shell->screenCapture().capture()};
    ASSERT_FALSE(picture.empty());
    // The panel hangs under the icon and is drawn over the level bar and the track.
    const engine::Rect panel = ScreenRectOf(Panel());
    const engine::Rect icon = popup->speedBoosterIcon->screenRect();
    EXPECT_GE(panel.y, icon.y + icon.height / 2);
    EXPECT_GT(picture.count(panel, BoosterPopupSceneBuilder::kPanelColor, 20), panel.width * panel.height / 2)
        << "the panel is covered";
    const auto* item = line.getComponent<PopupItemController>();
    EXPECT_GT(picture.count(ScreenRectOf(item->info->gameObject()), UiBuilder::kWhite, 40), 20)
        << "the line's text is drawn: " << item->info->text;
    KeepScreenshot(picture, "booster_popup.png");

    const double shown = SecondsUntilGone(tapped);
    EXPECT_GE(shown, kEarliest);
    EXPECT_LE(shown, kLatest);

    // A second tap 2 s into a popup keeps it up for 3 s from that tap.
    ClickIcon(popup->speedBoosterIcon);
    tapped = Now();
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(3), [&] { return Now() - tapped >= 2; }));
    ASSERT_TRUE(Shown());
    ClickIcon(popup->speedBoosterIcon);
    const double again = Now();
    ASSERT_TRUE(Shown());
    const double renewed = SecondsUntilGone(again);
    EXPECT_GE(renewed, kEarliest);
    EXPECT_LE(renewed, kLatest);
    EXPECT_EQ(popup->LineCount(), 1);
}

TEST_F(BoosterPopupScreenTest, TheEarningsIconWithNothingRunningShowsNothing) {
    ASSERT_FALSE(EarningBoosterManager::ins->isTimerRunning);
    ClickIcon(popup->earningIncreaseIcon);
    RunShellFrames(*shell, 2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(popup->LineCount(), 0);
    // Nothing starts the rate text, so it shows nothing either.
    ASSERT_NE(EarningIncreasementHudManager::ins, nullptr);
    EXPECT_EQ(EarningIncreasementHudManager::ins->earningIncreasementRateHud->text, "");
}

}  // namespace
