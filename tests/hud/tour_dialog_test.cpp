// The tour's dialogs in the main scene: how the guide and the driver panel enter and leave, a
// guide figure without its skeletal view, the event scene's close at level 6, and a tip's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/level_manager.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/driver_pack_controller.h"
#include "tests/hud/tour_scene.h"
#include "tests/support/touch_driver.h"

namespace {

class TourDialogTest : public TourSceneTest {
  protected:
    // A stored step that waits for a higher level: nothing is presented until a test does it.
    void StartQuiet() {
        StartGame({.level = 3, .step = 20});
        tw.step(1);
        ASSERT_EQ(tour->tutorialMode, -1);
    }
    std::string Dec(int step) const {
        return TutorialRepository::ins->GetTutorialByIndex(step).dec;
    }
    std::string GuideState() const { return presenter->tobrinAnimator->currentState(); }
    std::string DriverState() const { return presenter->animator->currentState(); }
    void TapDialog() {
        TouchDriver(tw.world).clickRect(
            *presenter->driverPack->getComponent<engine::RectTransform>());
    }
    bool DialogGone(double seconds = 2) {
        return tw.runUntil(seconds, [&] { return !Shown(TourSceneBuilder::kDriverPack); });
    }
    static bool Logged(const std::string& text) {
        const std::vector<std::string> lines = engine::Log::lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
};

// Each way a dialog enters, what a tap does, and that its exit ends the step.
struct DialogCase {
    int step;
    bool guide;         // the guide Tobrin (false: the driver panel)
    const char* entry;  // the state right after it is shown
    int tapsToLeave;    // taps until the exit state plays
    const char* exit;
};

class DialogEntryTest : public TourDialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogEntryTest, TheDialogEntersLeavesOnItsTapsAndItsExitEndsTheStep) {
    const DialogCase c = GetParam();
    StartQuiet();
    tour->tutorialMode = c.step;
    const STRUCT_tutorial row = TutorialRepository::ins->GetTutorialByIndex(c.step);
    if (c.guide)
        presenter->SetTobrinInfo(row.dec, row.id, row.charPos);
    else
        presenter->SetDriverInfo(row.dec, row.id);
    ASSERT_TRUE(Shown(TourSceneBuilder::kDriverPack));
    EXPECT_EQ(Shown(TourSceneBuilder::kTobrinBox), c.guide);
    EXPECT_EQ(c.guide ? presenter->tobrinText->text : presenter->infoText->text, row.dec);
    EXPECT_EQ(c.guide ? GuideState() : DriverState(), c.entry);
    for (int tap = 1; tap <= c.tapsToLeave; ++tap) {
        SCOPED_TRACE(tap);
        tw.step(0.5);  // the entry has ended
        TapDialog();
        tw.stepFrames(2);
        const std::string state = c.guide ? GuideState() : DriverState();
        if (tap < c.tapsToLeave) {
            EXPECT_EQ(state, TourElementHandler::kTobrinTalk);  // step 1: the guide talks first
            EXPECT_TRUE(Shown(TourSceneBuilder::kDriverPack));
        } else {
            EXPECT_EQ(state, c.exit);
        }
    }
    ASSERT_TRUE(DialogGone());
    EXPECT_EQ(tour->tutorialMode, -1);  // the exit's end event ended the step
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogEntryTest,
    ::testing::Values(
        DialogCase{1, true, TourElementHandler::kTobrinSlide, 2, TourElementHandler::kTobrinOut},
        DialogCase{2, true, TourElementHandler::kTobrinTalk, 1, TourElementHandler::kTobrinOut},
        DialogCase{14, true, TourElementHandler::kTobrinSlide, 1, TourElementHandler::kTobrinOut},
        DialogCase{5, false, TourElementHandler::kSlide, 1, TourElementHandler::kSlideLeft}));

TEST_F(TourDialogTest, AGuideFigureWithoutItsSkeletalViewIsLoggedAndTheDialogStillShows) {
    StartQuiet();
    engine::GameObject* box = tw.findByName(TourSceneBuilder::kTobrinBox, true);
    ASSERT_NE(box, nullptr);
    engine::GameObject* bare = tw.world.createObject("BareFigure", box);
    presenter->tobrinFigures[1] = bare;
    presenter->SetTobrinInfo(Dec(20), 14, 1);
    EXPECT_TRUE(Logged("the guide figure has no skeletal view"));
    EXPECT_TRUE(Shown(TourSceneBuilder::kTobrinBox));
    EXPECT_TRUE(bare->activeInHierarchy());
    EXPECT_EQ(presenter->tobrinText->text, Dec(20));
    EXPECT_EQ(GuideState(), TourElementHandler::kTobrinSlide);
}

// The event scene's guide at level 6 hands over to its cross step instead of ending; elsewhere
// (another level, or the main scene at level 6) its close ends the step.
TEST_F(TourDialogTest, AtLevelSixTheEventScenesCloseTurnsToTheCrossButton) {
    StartQuiet();
    LevelManager::ins->currentLevel.index = DriverPackController::kEventCrossLevel;
    auto* pack = presenter->driverPack->getComponent<DriverPackController>();
    ASSERT_NE(pack, nullptr);
    tour->tutorialMode = 3;
    pack->CloseEvent();  // the main scene at level 6
    EXPECT_EQ(tour->tutorialMode, -1);

    GameManager::enumRaceType = ENUM_raceType::space;
    tour->tutorialMode = 3;
    pack->CloseEvent();
    EXPECT_EQ(presenter->tutorialId, DriverPackController::kEventCrossStep);
    EXPECT_TRUE(presenter->CatcherActive());
    EXPECT_EQ(tour->tutorialMode, 3);  // still presenting: the catcher's tap ends it
    GameManager::enumRaceType = ENUM_raceType::central;
}

}  // namespace
