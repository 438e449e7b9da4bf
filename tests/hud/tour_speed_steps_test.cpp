// The tour's speed sequence of level 2 in the main scene, played through real taps on the
// screen: the guide's dialog, the catcher over the speed button (15), over the window's
// boost-by-diamonds button (16) and over its close button (17), the tour's diamond popup and the
// guide's last dialog (18). The catchers' targets are read through the tour's anchors.
#include <gtest/gtest.h>

#include <algorithm>

#include "boosters/speed_booster_manager.h"
#include "core/diamond_manager.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/ui_tree.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "tests/hud/tour_scene.h"
#include "tests/support/touch_driver.h"

namespace {

engine::Vec2 Centre(const engine::Rect& rect) {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

class TourSpeedStepsTest : public TourSceneTest {
  protected:
    std::string Dec(int step) const { return TutorialRepository::ins->GetTutorialByIndex(step).dec; }
    engine::Rect ScreenRect(const engine::GameObject& object) const {
        return object.getComponent<engine::RectTransform>()->screenRect();
    }
    // The step's catcher stands over its anchor's element, and a tap at its centre reaches the
    // catcher (nothing of the HUD or the window above it); then the tap.
    void TapCatcherOver(int anchor) {
        SCOPED_TRACE(anchor);
        ASSERT_TRUE(presenter->CatcherActive());
        const engine::GameObject* target = anchors->elementPosition[anchor].pos != nullptr
                                               ? &anchors->elementPosition[anchor].pos->gameObject()
                                               : nullptr;
        ASSERT_NE(target, nullptr) << "the tour has no element for anchor " << anchor;
        ASSERT_TRUE(target->activeInHierarchy());
        const engine::Vec2 at = Centre(ScreenRect(Catcher().gameObject()));
        const engine::Vec2 targetAt = Centre(ScreenRect(*target));
        EXPECT_NEAR(at.x, targetAt.x, 0.5f);
        EXPECT_NEAR(at.y, targetAt.y, 0.5f);
        ASSERT_EQ(engine::UiTree::raycast(tw.world, at), &Catcher().gameObject());
        TouchDriver(tw.world).tapScreen(at);
    }
    void TapDialog() {
        TouchDriver(tw.world).clickRect(*presenter->driverPack->getComponent<engine::RectTransform>());
    }
    bool SpeedWindowShown() const { return HudEvenetHandler::ins->speedXTwoWindow->activeInHierarchy(); }
    static bool PopupShown() { return CongratulatonManeger::ins->PageShown(); }
};

TEST_F(TourSpeedStepsTest, FromTheDialogToTheLastDialogThroughRealTaps) {
    StartGame({.level = 2, .step = 14, .lot = R"({"1":2,"2":1})"});
    if (SpeedBoosterManager::ins == nullptr) tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    DiamondManager::quantity = 1;
    const int boostBefore = SpeedBoosterManager::ins->remainingTime;

    ASSERT_TRUE(Presented(14));
    EXPECT_EQ(presenter->tobrinText->text, Dec(14));
    tw.step(0.5);
    TapDialog();

    // 15: the speed button opens its window.
    ASSERT_TRUE(Presented(15, 3));
    TapCatcherOver(1);
    EXPECT_TRUE(SpeedWindowShown());

    // 16: diamonds are topped up to 3 when the step shows; the boost costs them.
    ASSERT_TRUE(Presented(16));
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 4);
    TapCatcherOver(2);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 1);
    EXPECT_EQ(SpeedBoosterManager::ins->remainingTime,
              std::min(boostBefore + SpeedBoosterManager::kBoostSeconds,
                       SpeedBoosterManager::kMaxSeconds));
    EXPECT_TRUE(SpeedWindowShown());

    // 17: the close shuts the window and brings the tour's popup of 3 diamonds.
    ASSERT_TRUE(Presented(17));
    TapCatcherOver(3);
    EXPECT_FALSE(SpeedWindowShown());
    ASSERT_TRUE(tw.runUntil(2, [] { return PopupShown(); }));
    EXPECT_EQ(tour->GetCurrentTutorialId(), 18);
    EXPECT_EQ(CongratulatonManeger::ins->CongratulatonGuiManager->bonusText->text, "x3");
    EXPECT_FALSE(Shown(TourSceneBuilder::kDriverPack)) << "step 18 waits for the popup";

    // The confirm pays the 3 diamonds; then step 18's dialog shows.
    engine::GameObject* confirm = CongratulatonManeger::ins->CongratulatonGuiManager->confirmButton;
    ASSERT_TRUE(confirm->activeInHierarchy());
    tw.step(0.5);  // the step's wait has begun
    // The tour's blocker does not cover the popup's button.
    EXPECT_EQ(engine::UiTree::raycast(tw.world, Centre(ScreenRect(*confirm))), confirm);
    TouchDriver(tw.world).clickRect(*confirm->getComponent<engine::RectTransform>());
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 4);
    ASSERT_TRUE(Presented(18, 3));
    EXPECT_EQ(presenter->tobrinText->text, Dec(18));
    EXPECT_EQ(TourEvents(), (std::vector<long long>{14, 15, 16, 17, 18}));
}

}  // namespace
