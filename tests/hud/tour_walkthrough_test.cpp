// A new game with the tour, played with the pointer only: through its first steps by hand (the
// guide's two dialogs, the two purchases of the catcher, the driver's dialog, the merge, the race
// drop), then a restart on the same store resumes by the resume table; and the scripted player
// following what the tour shows, from the welcome to the first step of level 2.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/offline_earning_manager.h"
#include "core/game_manager.h"
#include "core/important_points_repository.h"
#include "core/level_manager.h"
#include "core/main_scene.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "gameplay/car_drag.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/touch_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_manager.h"
#include "hud/tour_board_actions.h"
#include "hud/tour_element_handler.h"
#include "hud/tour_scene_builder.h"
#include "hud/tutorial_manager.h"
#include "hud/unlocked_car_hud_controller.h"
#include "tests/support/scripted_player.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_driver.h"

namespace {

std::unique_ptr<TestWorld> StartGame(std::shared_ptr<engine::MemoryKeyValueStore> store) {
    auto game = std::make_unique<TestWorld>();
    if (store) {
        game->store = std::move(store);
        game->world.services().provide<engine::KeyValueStore>(game->store);
        game->world.services().provide<engine::MemoryKeyValueStore>(game->store);
    }
    UplayerPrefs::Configure(*game->settings);
    GameManager::enumRaceType = ENUM_raceType::central;
    MainScene::registerIn(game->world.scenes());
    game->world.scenes().loadScene(MainScene::kName);
    return game;
}

class Walkthrough {
  public:
    explicit Walkthrough(TestWorld& game) : game_(game), touch_(game.world) {}

    bool Presented(int step) {
        return game_.runUntil(3, [step] { return TutorialManager::ins->tutorialMode == step; });
    }
    bool Shown(const char* name) const {
        const engine::GameObject* object = game_.findByName(name, true);
        return object != nullptr && object->activeInHierarchy();
    }
    void TapDialog() {
        touch_.clickButton(
            *game_.findByName(TourSceneBuilder::kDriverPack)->getComponent<engine::Button>());
    }
    void TapCatcher() { touch_.clickButton(*TourElementHandler::ins->buttonHandler); }
    void Click(engine::Button& button) { touch_.clickButton(button); }
    void Drag(int slot, engine::Vec2 to) {
        CarDrag* car = TourBoardActions::ParkedCarOf(game_.world, slot);
        ASSERT_NE(car, nullptr) << "no car on slot " << slot;
        touch_.press(car->gameObject());
        touch_.dragTo(to);
        touch_.release();
    }
    static std::string Dec(int step) {
        return TutorialRepository::ins->GetTutorialByIndex(step).dec;
    }
    static int Stored() { return UplayerPrefs::GetInt(ENUM_prefsKeys::CurrentTutorialState); }
    std::vector<long long> TourEvents() const {
        std::vector<long long> ids;
        for (const auto& event : game_.analytics->events)
            if (event.name == TutorialManager::kTourEvent)
                ids.push_back(std::get<long long>(event.value));
        return ids;
    }

  private:
    TestWorld& game_;
    TouchDriver touch_;
};

TEST(TourWalkthroughTest, ANewGameIsLedFromTheGuidesWelcomeToTheBoxStepAndARestartResumes) {
    std::unique_ptr<TestWorld> game = StartGame(nullptr);
    Walkthrough tour(*game);
    TourElementHandler* presenter = nullptr;

    // 1 and 2: the guide. A first tap on step 1 lets the guide talk; the next one sends it out.
    ASSERT_TRUE(tour.Presented(1));
    presenter = TourElementHandler::ins;
    EXPECT_TRUE(tour.Shown(TourSceneBuilder::kTobrinBox));
    EXPECT_EQ(presenter->tobrinText->text, Walkthrough::Dec(1));
    EXPECT_TRUE(TutorialManager::ins->lockObject);
    tour.TapDialog();
    game->step(0.5);
    EXPECT_EQ(presenter->tobrinAnimator->currentState(), TourElementHandler::kTobrinTalk);
    EXPECT_EQ(TutorialManager::ins->tutorialMode, 1);
    tour.TapDialog();
    ASSERT_TRUE(tour.Presented(2));
    EXPECT_EQ(presenter->tobrinText->text, Walkthrough::Dec(2));
    EXPECT_EQ(presenter->tobrinAnimator->currentState(), TourElementHandler::kTobrinTalk);
    tour.TapDialog();

    // 3 and 4: the catcher over the buy button buys a car each time.
    ASSERT_TRUE(tour.Presented(3));
    EXPECT_TRUE(tour.Shown(TourSceneBuilder::kCatcher));
    tour.TapCatcher();
    EXPECT_EQ(ParkingLotManager::ins->usedParkingLot.size(), 1u);
    ASSERT_TRUE(tour.Presented(4));
    tour.TapCatcher();
    EXPECT_EQ(ParkingLotManager::ins->usedParkingLot.size(), 2u);

    // 5: the driver's dialog.
    ASSERT_TRUE(tour.Presented(5));
    EXPECT_TRUE(tour.Shown(TourSceneBuilder::kDriverPanel));
    EXPECT_EQ(presenter->infoText->text, Walkthrough::Dec(5));
    tour.TapDialog();

    // 6: the merge of slot 4's car onto slot 1's; step 7 follows the unlocked-car page.
    ASSERT_TRUE(tour.Presented(6));
    tour.Drag(4, ParkingLotManager::ins->GetSingleParkLotPosition(1).xy());
    ASSERT_TRUE(
        game->runUntil(2, [] { return TutorialManager::ins->GetCurrentTutorialId() == 7; }));
    EXPECT_EQ(Walkthrough::Stored(), 7);
    // Step 7 comes once the unlocked-car page the merge opened is closed.
    UnlockedCarHudController& page = *GameHudManager::ins->unlockedCarHudController;
    ASSERT_TRUE(game->runUntil(1, [&] { return page.page->activeInHierarchy(); }));
    game->step(1);
    EXPECT_EQ(TutorialManager::ins->tutorialMode, 6);
    tour.Click(*page.closeButton);
    ASSERT_TRUE(tour.Presented(7));
    tour.TapDialog();

    // 8: the merged car goes racing; the box step drops its box on slot 4.
    ASSERT_TRUE(tour.Presented(8));
    tour.Drag(1, ImportantPointsRepository::ins->raceStartPoint->worldPosition().xy());
    ASSERT_TRUE(tour.Presented(9));
    EXPECT_EQ(ParkingLotManager::ins->undraggableCarsByLotIndex.count(1), 1u);
    EXPECT_EQ(Walkthrough::Stored(), 9);
    EXPECT_EQ(tour.TourEvents(), (std::vector<long long>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // A restart on the same store resumes at the stored step.
    game->world.quit();
    auto store = game->store;
    game.reset();
    game = StartGame(store);
    Walkthrough again(*game);
    // The run above took more than 5 s of the clock: the restart first offers what the cars
    // earned meanwhile, and the tour goes on once it is collected.
    OfflineEarningManager* offline = GameHudManager::ins->offlineEarningManager;
    ASSERT_NE(offline, nullptr);
    if (game->runUntil(2, [&] { return offline->gameObject().activeSelf(); }))
        offline->CloseButton();
    ASSERT_TRUE(again.Presented(9));
    EXPECT_EQ(again.TourEvents(), std::vector<long long>{9});
}

// The board is shut (by the touch gate or the tour) while nothing on the screen says why.
bool ShutWithNothingShown() {
    const bool shut =
        (EventHandleManager::ins != nullptr && !EventHandleManager::ins->activeMouse) ||
        TutorialManager::ins->lockObject;
    return shut && TouchController::ins != nullptr && TouchController::ins->AllPagesDeactive();
}

TEST(TourWalkthroughTest, AScriptedNewPlayerFollowsTheTourFromTheWelcomeToTheFirstStepOfLevel2) {
    std::unique_ptr<TestWorld> game = StartGame(nullptr);
    ScriptedPlayer player(game->world);
    std::vector<int> stored;
    int shutFrames = 0;
    int longestShut = 0;
    const auto atLevel2sFirstStep = [] {
        return LevelManager::PlayerLevelIndex() == 2 && TutorialManager::ins != nullptr &&
               TutorialManager::ins->tutorialMode == 14;
    };
    const long limit = 20L * 60 * TestWorld::kFrameRate;
    for (long frame = 0; frame < limit && !atLevel2sFirstStep(); ++frame) {
        player.beforeFrame();
        game->stepFrames(1);
        const int step = Walkthrough::Stored();
        if (stored.empty() || stored.back() != step) stored.push_back(step);
        shutFrames = ShutWithNothingShown() ? shutFrames + 1 : 0;
        longestShut = std::max(longestShut, shutFrames);
    }
    std::string journal;
    for (const std::string& line : player.journal()) journal += "  " + line + "\n";
    ASSERT_TRUE(atLevel2sFirstStep()) << "step " << TutorialManager::ins->tutorialMode
                                      << " at level " << LevelManager::PlayerLevelIndex() << "\n"
                                      << journal;

    // Each step of the table in turn was shown once and saved as it showed.
    Walkthrough tour(*game);
    std::vector<long long> events;
    std::vector<int> steps;
    for (int step = 1; step <= 14; ++step) {
        events.push_back(step);
        steps.push_back(step);
    }
    EXPECT_EQ(tour.TourEvents(), events);
    EXPECT_EQ(stored, steps) << journal;
    EXPECT_EQ(player.tally().refused, 0) << journal;
    // Between two steps the board may stay shut for a frame or two, never longer.
    EXPECT_LE(longestShut, 2) << journal;
    EXPECT_GT(player.tally().tourActions, 0);
}

}  // namespace
