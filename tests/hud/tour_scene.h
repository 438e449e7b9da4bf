#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/development_manager.h"
#include "core/enum_prefs_keys.h"
#include "core/level_manager.h"
#include "core/main_scene.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tour_element_handler.h"
#include "hud/tour_scene_builder.h"
#include "hud/tutorial_element_position.h"
#include "hud/tutorial_manager.h"
#include "online/google_play_service_manager.h"
#include "online/server_api.h"
#include "tests/support/prefs_scene.h"

// The step machine on its own: the shipped tour table, the development switches and the store;
// subclasses add their parts before the wake (AddParts).
class TourMachineTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        tw.world.holdWake();
        auto* core = tw.world.createObject("Core");
        dev = core->addComponent<DevelopmentManager>();
        core->addComponent<TutorialRepository>();
        tour = core->addComponent<TutorialManager>();
        AddParts(*core);
        tw.world.releaseWake();
    }
    virtual void AddParts(engine::GameObject& /*core*/) {}

    DevelopmentManager* dev = nullptr;
    TutorialManager* tour = nullptr;
};

// A game-services account that keeps the achievements it was told.
class AchievementRecorder : public GooglePlayServiceManager {
  public:
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& id, double /*progress*/) override {
        unlocked.push_back(id);
    }
};

// The whole main scene with the tour switched on (the scene itself keeps it off for play) and the
// account bootstrap that starts the tour, from a stored game.
class TourSceneTest : public PrefsSceneTest {
  protected:
    struct Game {
        int level = 1;
        std::optional<int> step = {};  // the stored tour step
        std::string lot = {};          // the stored board, e.g. {"1":1,"4":1}
        bool tourOn = true;
        bool windowOpen = false;  // a page is up from the start (HudEvenetHandler::openWindow)
        std::function<void()> beforeFirstFrame = {};
    };

    void StartGame(const Game& game) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, game.level);
        if (game.step) UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, *game.step);
        if (!game.lot.empty())
            UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, game.lot);
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        ASSERT_NE(DevelopmentManager::ins, nullptr);
        DevelopmentManager::ins->ActivateTutorial = game.tourOn;
        ASSERT_NE(HudEvenetHandler::ins, nullptr);
        HudEvenetHandler::ins->openWindow = game.windowOpen;
        if (game.beforeFirstFrame) game.beforeFirstFrame();
        tw.spawn<ServerApi>("Server", nullptr);
        account = tw.spawn<AchievementRecorder>("Account", nullptr);
        ASSERT_TRUE(tw.runUntil(1, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
        tour = TutorialManager::ins;
        presenter = TourElementHandler::ins;
        anchors = TutorialElementPosition::ins;
        ASSERT_NE(tour, nullptr);
        ASSERT_NE(presenter, nullptr);
        ASSERT_NE(anchors, nullptr);
    }

    // Steps until the step is presented (its presentation is up), at most `seconds`.
    bool Presented(int step, double seconds = 2) {
        return tw.runUntil(seconds, [&] { return tour->tutorialMode == step; });
    }
    bool Shown(const char* name) const {
        const engine::GameObject* object = tw.findByName(name, true);
        return object != nullptr && object->activeInHierarchy();
    }
    engine::Button& Catcher() const { return *presenter->buttonHandler; }
    int StoredStep() const { return UplayerPrefs::GetInt(ENUM_prefsKeys::CurrentTutorialState); }
    // The step ids of the "Game_tour" events so far.
    std::vector<long long> TourEvents() const {
        std::vector<long long> ids;
        for (const auto& event : tw.analytics->events)
            if (event.name == TutorialManager::kTourEvent)
                ids.push_back(std::get<long long>(event.value));
        return ids;
    }

    TutorialManager* tour = nullptr;
    TourElementHandler* presenter = nullptr;
    TutorialElementPosition* anchors = nullptr;
    AchievementRecorder* account = nullptr;
};
