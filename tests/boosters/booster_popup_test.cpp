/*
 * Checks which lines the HUD's booster popup lists and how long it stays up. The fixture builds
 * the popup by hand: it registers a row template per line name, gives the controller those names
 * and spawns the managers. A test then writes a manager's fields directly, calls one of the
 * controller's buttons and reads the result through Shown, Lines and Height.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/booster_popup_controller.h"
#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/race_earning_increase_repository.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/popup_item_controller.h"
#include "tests/support/prefs_scene.h"

namespace {

// Every line template: a row with its level and info texts.
void RegisterLine(engine::World& world, const std::string& path) {
    // The lambda keeps its own copy of path, since it runs when a row is created, after this
    // function has returned. The row takes path as its name, which is how Lines() tells the
    // templates apart.
    world.registerTemplate(path, [path](engine::World& w, engine::GameObject* parent) {
        engine::GameObject* row = w.createObject(path, parent);
        auto* item = row->addComponent<PopupItemController>();
        item->level = w.createObject("Level", row)->addComponent<engine::Text>();
        item->info = w.createObject("Info", row)->addComponent<engine::Text>();
        return row;
    });
}

}  // namespace

// A HUD popup over managers whose boosters the test switches on by hand.
class BoosterPopupTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
        earning = tw.spawn<EarningBoosterManager>("Earning", nullptr);
        tycoon = tw.spawn<TycoonBoosterManager>("Tycoon", nullptr);
        steps = tw.spawn<RaceEarningIncreaseRepository>("Steps", nullptr);
        // Three steps of 5, 10 and 15 percent; index 2 is the one the earnings test reads back as
        // x0.15 and lv.3.
        std::vector<STRUCT_shopItemProps> ladder(3);
        for (int i = 0; i < 3; ++i) {
            ladder[i].index = i;
            ladder[i].percentage = 5 * (i + 1);
        }
        steps->setItems(ladder);
        // -1 means no step is bought, which keeps the race line out until a test sets an index.
        steps->setLastIsOwnedIndex(ENUM_raceEarningPercentages{-1});
        steps->earningSprite = {"step0", "step1", "step2"};
        for (const char* line : {"watch", "spine", "heli", "tycoon", "race"})
            RegisterLine(tw.world, line);

        engine::GameObject* hud = tw.world.createObject("Popup");
        controller = hud->addComponent<BoosterPopupController>();
        controller->popup = hud->addComponent<engine::RectTransform>();
        controller->oneLinePopup =
            tw.world.createObject("Panel", hud, false)->addComponent<engine::RectTransform>();
        controller->anim = hud->addComponent<engine::Animator>();
        // These names have to match the paths registered above, or the controller would ask for a
        // row that has no template.
        controller->watchVideoItem = "watch";
        controller->spineItem = "spine";
        controller->helicopterItem = "heli";
        controller->tycoonBoosterItem = "tycoon";
        controller->raceLineItem = "race";
    }

    bool Shown() const { return controller->oneLinePopup->gameObject().activeSelf(); }
    float Height() const { return controller->oneLinePopup->sizeDelta.y; }
    // The lines' "level | info" texts, top first.
    std::vector<std::string> Lines() const {
        // Destroyed rows can still be among the children, so they are passed over. The others need
        // the PopupItemController that RegisterLine adds.
        std::vector<std::string> out;
        for (const auto& child : controller->oneLinePopup->gameObject().children()) {
            if (child->isDestroyed()) continue;
            auto* item = child->getComponent<PopupItemController>();
            out.push_back(child->name + " " + item->level->text + "|" + item->info->text);
        }
        return out;
    }

    SpeedBoosterManager* speed = nullptr;
    EarningBoosterManager* earning = nullptr;
    TycoonBoosterManager* tycoon = nullptr;
    RaceEarningIncreaseRepository* steps = nullptr;
    BoosterPopupController* controller = nullptr;
};

TEST_F(BoosterPopupTest, TheSpeedPopupHasALineForTheBoosterAndOneForTheUpgrade) {
    speed->isTimerRunning = true;
    controller->SpeedBoosterButton();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Lines(), std::vector<std::string>{"watch |"});
    EXPECT_EQ(Height(), 40);

    // The speed timer still runs from the first half, so the upgrade adds a second line and the
    // height goes from 40 to 80.
    tycoon->allPlanesSpeedCurrentLevel = 4;
    controller->SpeedBoosterButton();
    tw.stepFrames(1);  // the first popup's lines are gone at the end of the frame
    EXPECT_EQ(Lines(), (std::vector<std::string>{"watch |", "tycoon x0.12|Tycoon Booster(lv.4)"}));
    EXPECT_EQ(Height(), 80);
}

TEST_F(BoosterPopupTest, TheEarningsPopupShowsTheBoughtStepAndTheRunningBoost) {
    steps->setLastIsOwnedIndex(ENUM_raceEarningPercentages{2});
    earning->isTimerRunning = true;
    earning->getBy = ENUM_RewardItems::byHelicopter;
    controller->EarningIncreaseButton();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"heli |", "race x0.15|Race Line Path(lv.3)"}));
    EXPECT_EQ(Height(), 80);
}

// A reward-box boost has no line of its own but still counts: the panel shows, one line high.
TEST_F(BoosterPopupTest, ARewardBoxBoostShowsAnEmptyPanelOneLineHigh) {
    earning->isTimerRunning = true;
    // With the step index still at -1 there is no race line either, so the height of 40 comes from
    // the boost alone.
    earning->getBy = ENUM_RewardItems::nothing;
    controller->EarningIncreaseButton();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Height(), 40);
}

TEST_F(BoosterPopupTest, NothingRunningShowsNothing) {
    controller->SpeedBoosterButton();
    EXPECT_FALSE(Shown());
    controller->EarningIncreaseButton();
    EXPECT_FALSE(Shown());
}

// Shown for 2.5 s and closing for 0.5 s; a second tap starts the 3 s anew.
TEST_F(BoosterPopupTest, ThePopupGoesThreeSecondsAfterTheLastTap) {
    speed->isTimerRunning = true;
    controller->SpeedBoosterButton();
    tw.step(2);
    controller->SpeedBoosterButton();
    // This ends 4.9 s after the first tap, past its 3 s, so the panel is still up only if the
    // second tap restarted the time. About 0.1 s is then left, inside the 0.3 s wait.
    tw.step(2.9);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(tw.runUntil(0.3, [this] { return !Shown(); }));
}
