// The tour's helicopter, headless and with the pointer only: the guide's dialog at step 20 brings
// the tour's helicopter, step 21 points at it until it is tapped, step 22 claims its bonus with
// the free button, and the tour stands at step 23.
#include <gtest/gtest.h>

#include "boosters/earning_booster_manager.h"
#include "boosters/ufo_animation_resizer.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_gui_manager.h"
#include "boosters/ufo_manager.h"
#include "core/development_manager.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "gameplay/box_manager.h"
#include "hud/tour_element_handler.h"
#include "hud/tour_scene_builder.h"
#include "hud/tutorial_manager.h"
#include "tests/boosters/bonus_scene.h"

namespace {

class HelicopterTourTest : public BonusSceneTest {
  protected:
    bool Presented(int step) {
        return tw.runUntil(5, [step] { return TutorialManager::ins->tutorialMode == step; });
    }
    UfoController* Heli() const {
        for (const auto& root : tw.world.roots())
            for (UfoController* heli : root->getComponentsInChildren<UfoController>(true))
                if (!heli->gameObject().isDestroyed()) return heli;
        return nullptr;
    }
    static int Step() { return TutorialManager::ins->GetCurrentTutorialId(); }
};

TEST_F(HelicopterTourTest, TheToursHelicopterIsCaughtAndItsBonusClaimedForFree) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 4);
    UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, 20);
    Start();
    DevelopmentManager::ins->ActivateTutorial = true;
    TutorialManager::ins->ShouldShowTutorial(4);

    // 20: the guide's dialog; its end brings the tour's helicopter.
    ASSERT_TRUE(Presented(20));
    engine::Button& dialog =
        *tw.findByName(TourSceneBuilder::kDriverPack, true)->getComponent<engine::Button>();
    ASSERT_TRUE(tw.runUntil(10, [&] {
        if (Step() == 20) touch.clickButton(dialog);
        return Heli() != nullptr;
    }));
    EXPECT_TRUE(Heli()->IsFirstTime());

    // 21: the step hurries the helicopter in and points where it waits.
    ASSERT_TRUE(Presented(21));
    EXPECT_FLOAT_EQ(Heli()->animator->speed, UfoController::kTourSpeed);
    ASSERT_TRUE(tw.runUntil(3, [] { return UfoAnimationResizer::heliPosSet; }));
    tw.step(0.5);
    ASSERT_NE(Heli(), nullptr) << "the tour's helicopter waits for its tap";
    EXPECT_TRUE(TutorialManager::ins->lockObject);
    UfoManager::ins->draw = [] { return 2; };
    touch.tap(Heli()->gameObject());
    tw.stepFrames(1);
    EXPECT_EQ(Heli(), nullptr);
    ASSERT_NE(UfoGuiManager::ins, nullptr);

    // 22: the free button.
    ASSERT_TRUE(Presented(22));
    EXPECT_TRUE(UfoGuiManager::ins->freeButton->gameObject().activeInHierarchy());
    touch.clickButton(*TourElementHandler::ins->buttonHandler);
    ASSERT_TRUE(tw.runUntil(2, [] { return UfoGuiManager::ins == nullptr; }));
    EXPECT_EQ(EarningBoosterManager::ins->remainingTime, UfoManager::kEarningSeconds);
    EXPECT_EQ(EarningBoosterManager::ins->getBy, ENUM_RewardItems::byHelicopter);
    ASSERT_TRUE(tw.runUntil(2, [] { return Step() == 23; }));
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::CurrentTutorialState), 23);

    // From here on the cycle runs; at steps 22 and 23 a due helicopter is skipped.
    EXPECT_TRUE(UfoManager::ins->TimerRunning());
    tw.step(61);
    EXPECT_EQ(Heli(), nullptr);
}

}  // namespace
