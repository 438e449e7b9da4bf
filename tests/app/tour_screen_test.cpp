// The guided tour in the desktop window: a new game greets the player with the guide and step 1's
// text over the board, and a click on the dialog goes on; step 3 lights the buy button with the
// spotlight and taps it with the hand; past the tour, an idle board shows the hand's merge hint.
// With DROVALEN_SCREENSHOTS set to a folder, the pictures of step 3 and of the hint are
// kept there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/encrypted_prefs_store.h"
#include "core/enum_prefs_keys.h"
#include "core/main_scene.h"
#include "core/tutorial_repository.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_scene_builder.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/tour_element_handler.h"
#include "hud/tour_scene_builder.h"
#include "hud/tutorial_element_position.h"
#include "hud/tutorial_manager.h"
#include "core/uplayer_prefs.h"
#include "online/server_api.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/test_world.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kHandColor{1.00f, 0.86f, 0.20f, 1};

class TourScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override { UplayerPrefs::Configure(*tw.settings); }
    // The main scene in the window; the server's client starts the tour of a new game.
    void Start() {
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        tw.spawn<ServerApi>("Server", nullptr);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
    }
    void TearDown() override {
        shell.reset();
        UplayerPrefs::Layer().ForgetConfiguration();
    }
    bool Presented(int step, double seconds = 5) {
        return RunShellUntil(*shell, FramesFor(seconds), [step] {
            return TutorialManager::ins != nullptr && TutorialManager::ins->tutorialMode == step;
        });
    }
    Picture Shown() { return Picture{shell->screenCapture().capture()}; }
    // The hand's own colour where the hand stands.
    int HandPixels(const Picture& picture) const {
        const engine::Rect hand = TourElementHandler::ins->handObject
                                      ->getComponent<engine::RectTransform>()
                                      ->screenRect();
        return picture.count({hand.x - 4, hand.y - 4, hand.width + 8, hand.height + 8}, kHandColor,
                             30);
    }

    void ClickDialog() {
        Click(CentreOf(TourElementHandler::ins->tobrinText->gameObject()
                         .getComponent<engine::RectTransform>()
                         ->screenRect()));
    }
    void Click(engine::Vec2 at) { ClickShell(*shell, at); }
    void RunFrames(int frames) { RunShellFrames(*shell, frames); }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(TourScreenTest, ANewGameShowsTheGuideWithStepOnesTextOverTheBoard) {
    Start();
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(10), [] {
        return TutorialManager::ins != nullptr && TutorialManager::ins->tutorialMode == 1;
    }));
    RunFrames(20);  // the guide has slid in
    const TourElementHandler& presenter = *TourElementHandler::ins;
    EXPECT_EQ(presenter.tobrinText->text, TutorialRepository::ins->GetTutorialByIndex(1).dec);
    const Picture shown{shell->screenCapture().capture()};
    ASSERT_FALSE(shown.empty());

    // The speech text stands in white on its panel over the lot, the guide beside it.
    const engine::Rect text =
        presenter.tobrinText->gameObject().getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(text.y + text.height, 560) << "the text is not over the lot";
    EXPECT_GT(shown.count(text, kWhite, 40), 300);
    const engine::Rect figure =
        presenter.tobrinFigures[0]->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(shown.count(figure, {0.95f, 0.55f, 0.25f, 1}, 30), 500);

    // Two clicks: the guide talks, then leaves, and step 2 follows.
    const engine::Vec2 centre{text.x + text.width / 2, text.y + text.height / 2};
    Click(centre);
    RunFrames(5);
    Click(centre);
    EXPECT_TRUE(RunShellUntil(*shell, FramesFor(5),
                              [] { return TutorialManager::ins->tutorialMode == 2; }));
}

TEST_F(TourScreenTest, StepThreeLightsTheBuyButtonAndTheHandTapsIt) {
    Start();
    const TourElementHandler& presenter = *TourElementHandler::ins;
    for (int step : {1, 1, 2}) {
        ASSERT_TRUE(Presented(step));
        RunFrames(20);  // the guide has slid in (or talks)
        ClickDialog();
    }
    ASSERT_TRUE(Presented(3));
    RunFrames(24);  // the spotlight has closed in
    const Picture shown = Shown();
    ASSERT_FALSE(shown.empty());
    KeepScreenshot(shown, "tour_step_3.png");

    const engine::Rect buy = TutorialElementPosition::ins->elementPosition[0].pos->screenRect();
    EXPECT_TRUE(presenter.darkPanel->activeInHierarchy());
    EXPECT_TRUE(presenter.handGesture.tap);
    EXPECT_EQ(presenter.handGesture.from, CentreOf(buy));
    // The hand is drawn over the button; the spotlight's lit square stands on the button's
    // centre, where the button is drawn brighter than at its edge outside the square, and the
    // top bar, far from it, is darkened.
    EXPECT_GT(HandPixels(shown), 150);
    const engine::Rect lit = presenter.darkPanel->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(CentreOf(lit).x, CentreOf(buy).x, 1);
    EXPECT_NEAR(CentreOf(lit).y, CentreOf(buy).y, 1);
    ASSERT_GT(lit.x, buy.x + 8);
    const float y = buy.y + buy.height - 10;
    const Picture::Rgb inside = shown.at(static_cast<int>(lit.x + 6), static_cast<int>(y));
    const Picture::Rgb outside = shown.at(static_cast<int>(buy.x + 6), static_cast<int>(y));
    EXPECT_GT(inside.g, 2 * outside.g) << shown.describe(lit.x + 6, y) << " / "
                                       << shown.describe(buy.x + 6, y);
    const engine::GameObject* top = tw.findByName(HudSceneBuilder::kTopStatistic);
    ASSERT_NE(top, nullptr);
    const engine::Rect bar = top->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_EQ(shown.count(bar, HudSceneBuilder::kTopBarColor, 4), 0);
    EXPECT_GT(shown.count(bar, {0.05f, 0.06f, 0.09f, 1}, 12), bar.width * bar.height / 3);
}

TEST_F(TourScreenTest, AnIdleBoardPastTheTourShowsTheHandMovingTheLowestPairTogether) {
    StoreTourOver();
    UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":2,"2":1,"4":1})");
    Start();
    // No touch: the search runs on the ninth idle tick.
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(12), [] {
        return TourElementHandler::ins != nullptr &&
               TourElementHandler::ins->handObject->activeInHierarchy();
    }));
    RunFrames(20);  // the hand is on its way
    const Picture shown = Shown();
    ASSERT_FALSE(shown.empty());
    KeepScreenshot(shown, "idle_merge_hint.png");

    const TourElementHandler& presenter = *TourElementHandler::ins;
    const auto slot = [&](int index) {
        return engine::Camera::mainView(tw.world)
            .worldToScreen(ParkingLotManager::ins->GetParkingSlotByIndex(index)->worldPosition())
            .xy();
    };
    EXPECT_FALSE(presenter.handGesture.tap);
    // The two level-1 cars, the lower slot first.
    EXPECT_EQ(presenter.handGesture.from, slot(2));
    EXPECT_EQ(presenter.handGesture.to, slot(4));
    EXPECT_FALSE(presenter.darkPanel->activeInHierarchy()) << "a hint has no spotlight";
    EXPECT_GT(HandPixels(shown), 150);
}

}  // namespace
