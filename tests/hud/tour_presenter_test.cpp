// The presenter in the main scene: the HUD steps' catcher, hand and spotlight, the board steps'
// gestures, the box step with another box on the lot, and the steps whose target is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boosters/speed_booster_manager.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/important_points_repository.h"
#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "engine/ui_tree.h"
#include "gameplay/box_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tour_board_actions.h"
#include "tests/hud/tour_scene.h"
#include "tests/support/touch_driver.h"

namespace {

class TourPresenterTest : public TourSceneTest {
  protected:
    // A stored step that waits for a higher level: no step is presented, and the tests present
    // the ones they want by hand.
    void StartQuiet(const std::string& lot = "") {
        StartGame({.level = 3, .step = 20, .lot = lot});
        tw.step(1);
        ASSERT_EQ(tour->tutorialMode, -1);
    }
    bool HandShown() const { return presenter->handObject->activeInHierarchy(); }
    bool SpotlightShown() const { return presenter->darkPanel->activeInHierarchy(); }
    engine::Vec2 HandAt() const { return Rect(*presenter->handObject).screenPosition(); }
    static engine::RectTransform& Rect(engine::GameObject& object) {
        return *object.getComponent<engine::RectTransform>();
    }
    engine::Vec2 SlotOnScreen(int slot) {
        const engine::Vec3 world =
            ParkingLotManager::ins->GetParkingSlotByIndex(slot)->worldPosition();
        return engine::Camera::mainView(tw.world).worldToScreen(world).xy();
    }
    void Tap() { TouchDriver(tw.world).clickButton(Catcher()); }
    bool StepEnded() const { return !presenter->CatcherActive() && !HandShown(); }
};

TEST_F(TourPresenterTest, ATapOnStep15sCatcherOpensTheSpeedWindowThenEndsTheStep) {
    StartQuiet();
    anchors->Reveal(1);  // the second merge shows the speed button
    presenter->SetUiHandler(15);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(SpotlightShown());
    EXPECT_TRUE(presenter->pointerObject->activeSelf());  // the hand taps
    const engine::Rect target = anchors->elementPosition[1].pos->screenRect();
    const engine::Vec2 centre{target.x + target.width / 2, target.y + target.height / 2};
    EXPECT_EQ(HandAt(), centre);
    EXPECT_EQ(Rect(Catcher().gameObject()).screenPosition(), centre);
    // The spotlight closes in to twice the anchor's scale.
    tw.step(1);
    EXPECT_FLOAT_EQ(presenter->darkPanel->transform.localScale.x,
                    2 * anchors->elementPosition[1].scale.x);

    // A real tap: the catcher, not the speed button it covers, takes the pointer, so the step
    // ends (with the button above the tour layer the window opened and the step stayed).
    EXPECT_EQ(engine::UiTree::raycast(tw.world, centre), &Catcher().gameObject());
    Tap();
    EXPECT_TRUE(HudEvenetHandler::ins->speedXTwoWindow->activeInHierarchy());
    EXPECT_TRUE(StepEnded());
    EXPECT_FALSE(SpotlightShown());
}

struct CatcherSize {
    int step;
    int anchor;
    float factor;
};

class CatcherSizeTest : public TourPresenterTest,
                        public ::testing::WithParamInterface<CatcherSize> {};

TEST_P(CatcherSizeTest, TheCatcherIsItsTargetTimesTheStepsFactor) {
    const CatcherSize c = GetParam();
    StartQuiet();
    presenter->SetUiHandler(c.step);
    tw.stepFrames(2);  // the daily step points one frame later
    const engine::Rect target = anchors->elementPosition[c.anchor].pos->screenRect();
    const engine::Rect catcher = Rect(Catcher().gameObject()).screenRect();
    EXPECT_NEAR(catcher.width, target.width * c.factor, 0.5f);
    EXPECT_NEAR(catcher.height, target.height * c.factor, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Steps, CatcherSizeTest,
                         ::testing::Values(CatcherSize{15, 1, 1}, CatcherSize{31, 6, 1.5f},
                                           CatcherSize{24, 18, 2.5f}));

TEST_F(TourPresenterTest, Step3ClosesEveryWindowFirstAndItsTapBuysACar) {
    StartQuiet();
    HudEvenetHandler::ins->OpenSpeedXTwo();
    presenter->SetUiHandler(3);
    EXPECT_FALSE(HudEvenetHandler::ins->speedXTwoWindow->activeInHierarchy());
    const std::size_t cars = ParkingLotManager::ins->usedParkingLot.size();
    CoinManager::quantity = 1e12;
    Tap();
    EXPECT_EQ(ParkingLotManager::ins->usedParkingLot.size(), cars + 1);
    EXPECT_TRUE(StepEnded());
}

TEST_F(TourPresenterTest, Step16WithTwoDiamondsAddsThreeAndBuysTheBoostForThree) {
    StartQuiet();
    if (SpeedBoosterManager::ins == nullptr) tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    DiamondManager::quantity = 2;
    const int before = SpeedBoosterManager::ins->remainingTime;
    presenter->SetUiHandler(16);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 5);
    Tap();
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 2);
    EXPECT_EQ(SpeedBoosterManager::ins->remainingTime,
              std::min(before + SpeedBoosterManager::kBoostSeconds,
                       SpeedBoosterManager::kMaxSeconds));
}

// An id outside the table, and steps whose element is missing (no upgrade-shop row at 36, no
// helicopter window at 22): the catcher alone, whose tap ends the step.
TEST_F(TourPresenterTest, AStepWithoutATableRowOrATargetShowsOnlyTheCatcher) {
    StartQuiet();
    for (int step : {50, 36, 22}) {
        SCOPED_TRACE(step);
        presenter->SetUiHandler(step);
        EXPECT_FALSE(HandShown());
        EXPECT_FALSE(SpotlightShown());
        ASSERT_TRUE(presenter->CatcherActive());
        EXPECT_EQ(Catcher().onClick.listenerCount(), 1);
        Tap();
        EXPECT_TRUE(StepEnded());
    }
}

TEST_F(TourPresenterTest, TheHandMovesFromSlot4ToSlot1AtTheMergeAndFromSlot1ToTheRaceStart) {
    StartQuiet(R"({"1":1,"4":1})");
    presenter->SetObjHandler(TutorialManager::kMergeStep);
    EXPECT_FALSE(presenter->pointerObject->activeSelf());
    EXPECT_EQ(HandAt(), SlotOnScreen(4));
    EXPECT_EQ(presenter->temp_1.xy(), SlotOnScreen(1));
    tw.step(TourElementHandler::kHandMoveSeconds - 0.1);
    EXPECT_LT(engine::distance(HandAt(), SlotOnScreen(1)),
              engine::distance(SlotOnScreen(4), SlotOnScreen(1)) / 4);
    EXPECT_TRUE(SpotlightShown());

    presenter->SetObjHandler(TutorialManager::kRaceStep);
    EXPECT_EQ(HandAt(), SlotOnScreen(1));
    const engine::Vec3 race = ImportantPointsRepository::ins->raceStartPoint->worldPosition();
    const engine::Vec2 start = engine::Camera::mainView(tw.world).worldToScreen(race).xy();
    EXPECT_EQ(presenter->temp_2.xy(), start);
}

// The box step waits on the box it dropped into slot 4, not on another unopened box of the lot.
TEST_F(TourPresenterTest, TheBoxStepEndsWhenItsOwnBoxOpensWithAnotherBoxOnTheLot) {
    StartQuiet(R"({"4":3})");
    ASSERT_NE(BoxManager::ins->InstantiateBox(1, ENUM_boxMode::_randomBox, 2), nullptr);
    tour->tutorialMode = TutorialManager::kBoxStep;
    presenter->SetObjHandler(TutorialManager::kBoxStep);
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(4), 2);  // the old car is gone
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(HandAt(), SlotOnScreen(4));

    ASSERT_TRUE(TourBoardActions::OpenBoxOf(tw.world, 2));
    tw.step(2);
    EXPECT_EQ(tour->tutorialMode, TutorialManager::kBoxStep);
    ASSERT_TRUE(TourBoardActions::OpenBoxOf(tw.world, 4));
    ASSERT_TRUE(tw.runUntil(3, [&] { return tour->tutorialMode != TutorialManager::kBoxStep; }));
    EXPECT_FALSE(HandShown());
}

TEST_F(TourPresenterTest, TheHelicopterStepsSkipWithoutAHelicopterEndsItAndFreesTheBoard) {
    StartQuiet();
    tour->currentTutorialState =
        TutorialRepository::ins->GetTutorialByIndex(TutorialManager::kHelicopterStep);
    tour->tutorialMode = TutorialManager::kHelicopterStep;
    presenter->SetObjHandler(TutorialManager::kHelicopterStep);
    tw.stepFrames(2);
    ASSERT_TRUE(tour->lockObject);
    tour->SkipTutorialStep();
    EXPECT_FALSE(tour->lockObject);
    EXPECT_NE(tour->tutorialMode, TutorialManager::kHelicopterStep);
}

}  // namespace
