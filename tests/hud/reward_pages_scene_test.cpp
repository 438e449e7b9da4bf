#include <gtest/gtest.h>

#include "core/car_repository.h"
#include "core/level_manager.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/level_up_hud_controller.h"
#include "hud/ui_page_priority_manager.h"
#include "hud/unlocked_car_hud_controller.h"
#include "tests/support/lot_scene_parts.h"
#include "tests/support/prefs_scene.h"

namespace {

// The whole main scene from a stored level-5 game whose two level-5 cars are the highest
// unlocked, with the experience 5 points short of level 6 and the rate-us prompt not done.
class RewardPagesSceneTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 5);
        UplayerPrefs::SetString(ENUM_prefsKeys::lastXpBar, "150");
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 5);
        UplayerPrefs::SetInt(ENUM_prefsKeys::RateFlag, 0);
        UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":5,"2":5})");
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        ASSERT_TRUE(tw.runUntil(1, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
    }
    void TearDown() override {
        CarRepository::SetLastFreeCar(1);
        PrefsSceneTest::TearDown();
    }

    void Merge() {
        const auto first = ParkedCarsOn(1);
        const auto second = ParkedCarsOn(2);
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        MergingMechanism::SetCars(first[0], second[0]);
        ASSERT_TRUE(MergingMechanism::ins->Drovalen());
    }
    static bool Shown(const engine::GameObject* page) { return page && page->activeInHierarchy(); }
    static UnlockedCarHudController& Unlocked() {
        return *GameHudManager::ins->unlockedCarHudController;
    }
    static LevelUpHudController& LevelUp() { return *GameHudManager::ins->levelUpHudController; }
    static engine::GameObject* RateUs() { return HudEvenetHandler::ins->rateUsWindow; }
    static bool BoardOpen() { return EventHandleManager::ins->activeMouse; }
};

TEST_F(RewardPagesSceneTest, AMergeThatUnlocksCarSixAndLevelsUpShowsThreePagesInTurn) {
    Merge();
    ASSERT_TRUE(tw.runUntil(1, [] { return Shown(Unlocked().page); }));
    EXPECT_EQ(CarRepository::lastFreeCar, 6);
    ASSERT_TRUE(tw.runUntil(1.5, [] { return LevelManager::ins->currentLevel.index == 6; }));
    tw.step(3);  // the 2 s touch gate has had its turns
    EXPECT_FALSE(Shown(LevelUp().page));
    EXPECT_FALSE(BoardOpen());

    Unlocked().closeButton->click();
    EXPECT_TRUE(Shown(RateUs()));
    tw.step(3);
    EXPECT_FALSE(Shown(LevelUp().page));
    EXPECT_FALSE(BoardOpen());

    RateUs()->getComponentInChildren<engine::Button>()->click();
    ASSERT_TRUE(tw.runUntil(0.2, [] { return Shown(LevelUp().page); }));
    EXPECT_EQ(LevelUp().levelText->text, "6");
    EXPECT_FALSE(BoardOpen());
    LevelUp().closeButton->click();
    EXPECT_TRUE(BoardOpen());
    EXPECT_FALSE(HudEvenetHandler::ins->openWindow);
}

// The level-up page's flag alone takes no car off the board: a merge whose new car is due while
// it is set still books the new car (only a rebuild of the lot abandons a merge).
TEST_F(RewardPagesSceneTest, TheLevelUpFlagAloneLetsAMergeFinish) {
    UIPagePriorityManager::ins->isLevelUp = true;
    CarRepository::SetLastFreeCar(6);
    Merge();
    tw.step(0.5);
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(2), 6);
    EXPECT_EQ(ParkingLotManager::ins->GetCarIndexBySlotIndex(1), -1);
    EXPECT_EQ(ParkedCarsOn(2).size(), 1u);
}

}  // namespace
