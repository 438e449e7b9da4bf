// The reward box: when its check makes it due, and the box on the lot through its page, the ad
// and the popup to the prize, in the whole main scene.
#include <gtest/gtest.h>

#include <string>

#include "boosters/bonus_scene_builder.h"
#include "boosters/reward_box_manager.h"
#include "core/car_repository.h"
#include "core/diamond_manager.h"
#include "core/game_config.h"
#include "core/level_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "gameplay/box_controller.h"
#include "gameplay/box_manager.h"
#include "gameplay/parked_car_controller.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/hud_evenet_handler.h"
#include "tests/boosters/bonus_scene.h"

namespace {

using Kind = RewardBoxManager::EnumRewardBoxType;

// The manager alone beside the settings of the server (their defaults: on, 180 s, level 4)
// and the player's level.
class RewardBoxCheckTest : public PrefsSceneTest {
  protected:
    // Nothing is stepped between the spawns and a test's first At, so the world's clock can serve
    // as the manager's age. The configuration and the level exist before the first check, which
    // needs them for the switch, the interval and the start level.
    void SetUp() override {
        PrefsSceneTest::SetUp();
        tw.spawn<GameConfig>("GameConfig", nullptr);
        level = tw.spawn<LevelManager>("Level", nullptr);
        box = tw.spawn<RewardBoxManager>("RewardBox", nullptr);
    }
    // Writes the index straight into the current level, with no level-up run; the manager meets it
    // at its next check.
    void SetLevel(int index) { level->currentLevel.index = index; }
    // Steps to `seconds` after the manager was made.
    void At(double seconds) { tw.step(seconds - tw.world.time().time); }

    LevelManager* level = nullptr;
    RewardBoxManager* box = nullptr;
};

// Checks come every 30 s, so a box can become due only at a multiple of 30. At 180 s the wait
// equals the interval and fails the strict comparison; the check at 210 s is the first to pass.
TEST_F(RewardBoxCheckTest, TheFirstBoxIsDueAtTheCheckAfterThreeMinutesOfPlay) {
    SetLevel(4);
    At(29.9);
    EXPECT_FALSE(box->isActive) << "the settings are taken at the first check, after 30 s";
    At(30.1);
    EXPECT_TRUE(box->isActive);
    EXPECT_EQ(box->rewardBoxStartLevel, 4);
    At(180.1);
    EXPECT_FALSE(box->timeToDropRewardBox) << "180 s is not more than the 180 s interval";
    At(210.1);
    EXPECT_TRUE(box->timeToDropRewardBox);
}

// The level is read anew at each check. By 600 s the interval has long passed, so the first check
// at level 4, at 630 s, is enough to make the box due.
TEST_F(RewardBoxCheckTest, BelowTheStartLevelNoBoxComes) {
    SetLevel(3);
    At(600.1);
    EXPECT_FALSE(box->timeToDropRewardBox);
    SetLevel(4);
    At(630.1);
    EXPECT_TRUE(box->timeToDropRewardBox);
}

TEST_F(RewardBoxCheckTest, ANewBoxWaitsTheIntervalAfterTheLastTap) {
    SetLevel(5);
    At(210.1);
    ASSERT_TRUE(box->timeToDropRewardBox);
    box->OnBoxClick();  // the tap at 210 s
    EXPECT_FALSE(box->timeToDropRewardBox);
    EXPECT_FLOAT_EQ(UplayerPrefs::GetFloat(ENUM_prefsKeys::lastRewardBoxTime),
                    box->lastRewardBoxTime);
    // The wait starts again from the tap at about 210.1 s: the check at 390 s sees roughly 179.9 s
    // and refuses, the one at 420 s sees 209.9 s and passes.
    At(390.1);
    EXPECT_FALSE(box->timeToDropRewardBox);
    At(420.1);
    EXPECT_TRUE(box->timeToDropRewardBox);
}

TEST_F(RewardBoxCheckTest, ASavedConfigurationWithoutTheBoxKeepsItAway) {
    SetLevel(10);
    // Switched off before the first check at 30 s; level 10 and 600 s of play would otherwise be
    // enough for a box.
    GameConfig::Ins->rewardBoxIsActive = false;
    At(600.1);
    EXPECT_FALSE(box->isActive);
    EXPECT_FALSE(box->timeToDropRewardBox);
    GameConfig::Ins->rewardBoxIsActive = true;  // a later configuration turns it on
    // Seven checks follow the change, from 630 s to 810 s; the test asks only that the box is due
    // by the last of them.
    At(810.1);
    EXPECT_TRUE(box->timeToDropRewardBox);
}

struct KindCase {
    int stored;  // -1: absent
    Kind kind;
};

class StoredKinds : public PrefsSceneTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(StoredKinds, StartTheCycleWhereItStood) {
    // The key is written before the spawn, since the manager takes its starting kind from it. For
    // -1 the key stays unwritten; the number itself is not stored.
    if (GetParam().stored != -1)
        UplayerPrefs::SetInt(ENUM_prefsKeys::lastRewardBoxType, GetParam().stored);
    auto* box = tw.spawn<RewardBoxManager>("RewardBox", nullptr);
    tw.stepFrames(1);
    EXPECT_EQ(box->rewardType, GetParam().kind);
}

// The values 2 and 3 belong to kinds, while 9 and -7 match none and fall back to FreeGem, the same
// as an absent key.
INSTANTIATE_TEST_SUITE_P(Keys, StoredKinds,
                         ::testing::Values(KindCase{-1, Kind::FreeGem}, KindCase{2, Kind::Earning5X},
                                           KindCase{3, Kind::TimeWarp}, KindCase{9, Kind::FreeGem},
                                           KindCase{-7, Kind::FreeGem}));

// With nothing stored the manager begins at FreeGem, so four calls visit the other three kinds and
// wrap round to it. Each call has to store the new kind at once, or a restart would offer the
// previous one again.
TEST_F(RewardBoxCheckTest, KindsCycleAndAreStored) {
    const Kind order[] = {Kind::FreeCar, Kind::Earning5X, Kind::TimeWarp, Kind::FreeGem};
    for (Kind next : order) {
        box->NextRewardType();
        EXPECT_EQ(box->rewardType, next);
        EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::lastRewardBoxType), static_cast<int>(next));
    }
}

// Level 10 and 600 s would make a box due in the normal game, so the race type is what holds it
// back here. It is set before the second manager is spawned.
TEST_F(RewardBoxCheckTest, TheEventGameHasNoRewardBox) {
    GameManager::enumRaceType = ENUM_raceType::space;
    auto* eventBox = tw.spawn<RewardBoxManager>("EventRewardBox", nullptr);  // the newer wins
    SetLevel(10);
    At(600.1);
    EXPECT_FALSE(eventBox->timeToDropRewardBox);
}

// ---- the box on the lot ----

class RewardBoxFlowTest : public BonusSceneTest {
  protected:
    // Searches the parked cars under each scene root, inactive ones included, and returns the box
    // of the first reward car that has one. Null means that no reward box has dropped yet, which
    // DropAndTap uses as its wait condition.
    BoxController* DroppedBox() const {
        for (const auto& root : tw.world.roots())
            for (ParkedCarController* car : root->getComponentsInChildren<ParkedCarController>(true))
                if (car->isItReward)
                    if (auto* box = car->gameObject().getComponentInChildren<BoxController>(true))
                        return box;
        return nullptr;
    }
    bool PageShown() const { return Shown(BonusSceneBuilder::kRewardBoxPage); }
    static bool PopupShown() { return CongratulatonManeger::ins->PageShown(); }
    // Raises the due flag by hand to skip the 30 s checks, then waits up to 25 s for the box.
    // Start must have loaded the scene. A failed assertion here leaves only this helper, so
    // callers assert PageShown right after it.
    void DropAndTap() {
        RewardBoxManager::ins->timeToDropRewardBox = true;
        ASSERT_TRUE(tw.runUntil(25, [this] { return DroppedBox() != nullptr; }));
        tw.step(1);  // landed
        touch.tap(DroppedBox()->gameObject());
    }
};

TEST_F(RewardBoxFlowTest, TheTappedBoxOpensItsPageAndTheAdPaysThePrizeOnConfirm) {
    Start();
    RewardBoxManager& manager = *RewardBoxManager::ins;
    DropAndTap();
    ASSERT_TRUE(PageShown());
    EXPECT_FALSE(manager.timeToDropRewardBox);
    EXPECT_EQ(tw.analytics->count("On_reward_box_click"), 1);
    EXPECT_EQ(Find("RewardMessage")->getComponent<engine::Text>()->text, "7 free diamonds!");

    ad->succeed = false;
    Click(BonusSceneBuilder::kClaimButton);
    EXPECT_EQ(AdEvents(RewardBoxManager::kAdEvent, "False"), 1);
    EXPECT_TRUE(PageShown()) << "a failed ad keeps the page";
    EXPECT_FALSE(PopupShown());

    ad->succeed = true;
    Click(BonusSceneBuilder::kClaimButton);
    EXPECT_EQ(AdEvents(RewardBoxManager::kAdEvent, "True"), 1);
    EXPECT_FALSE(PageShown());
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(CongratulatonManeger::ins->CongratulatonGuiManager->bonusText->text, "x7");
    EXPECT_EQ(manager.rewardType, Kind::FreeGem) << "the kind moves only on confirm";
    // Read with the popup already open, so the seven diamonds are shown to come from the confirm
    // and not from the ad.
    const double before = DiamondManager::quantity;
    touch.clickButton(*CongratulatonManeger::ins->CongratulatonGuiManager->confirmButton
                           ->getComponent<engine::Button>());
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, before + 7);
    EXPECT_EQ(manager.rewardType, Kind::FreeCar);
}

// Closing bypasses both the ad and the confirm. The kind advances in the confirm, so the next box
// still offers FreeGem.
TEST_F(RewardBoxFlowTest, APageClosedWithoutAnAdKeepsThePrizeKind) {
    Start();
    DropAndTap();
    ASSERT_TRUE(PageShown());
    Click(BonusSceneBuilder::kCloseButton);
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(RewardBoxManager::ins->rewardType, Kind::FreeGem);
    EXPECT_EQ(ad->shown, 0);
}

TEST_F(RewardBoxFlowTest, TheFreeCarPageShowsTheCarTwoLevelsBelowTheBest) {
    // The value 1 is FreeCar. It goes in before Start because the scene's manager takes its kind
    // from the key when it starts.
    UplayerPrefs::SetInt(ENUM_prefsKeys::lastRewardBoxType, 1);
    Start();
    // With 5 as the last free car the prize is level 5 - 2 = 3.
    CarRepository::SetLastFreeCar(5);
    DropAndTap();
    ASSERT_TRUE(PageShown());
    EXPECT_EQ(RewardBoxManager::FreeCarLevel(), 3);
    EXPECT_EQ(Find("RewardSprite")->getComponent<engine::Image>()->sprite,
              RewardBoxManager::ins->GetRewardSprite(Kind::FreeCar));
    EXPECT_EQ(Find("RewardMessage")->getComponent<engine::Text>()->text, "A free car!");
}

}  // namespace
