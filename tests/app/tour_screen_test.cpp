// The guided tour in the desktop window: a new game with the tour switched on greets the player
// with the guide and step 1's text over the board, and a click on the dialog goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/development_manager.h"
#include "core/main_scene.h"
#include "core/tutorial_repository.h"
#include "engine/animator.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/tour_element_handler.h"
#include "hud/tour_scene_builder.h"
#include "hud/tutorial_manager.h"
#include "online/server_api.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/test_world.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

class TourScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        DevelopmentManager::ins->ActivateTutorial = true;
        tw.spawn<ServerApi>("Server", nullptr);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
    }
    void TearDown() override { shell.reset(); }

    void Click(engine::Vec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event = LeftMouseEvent(type, shell->windowId(), at);
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            shell->runFrame();
        }
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            shell->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(TourScreenTest, ANewGameShowsTheGuideWithStepOnesTextOverTheBoard) {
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

}  // namespace
