/*
 * Gives quest tests the main scene over a small, fixed quest table, with helpers to open the quest
 * window and read its rows. Set-up only stores the tables and preferences; a derived fixture adds
 * its own preferences and then calls the scene start, which loads the scene and waits for the
 * parking lot. The helpers reach the scene through its singletons without null checks, so they are
 * usable only after that start.
 */
#pragma once

#include <string>
#include <vector>

#include "core/main_scene.h"
#include "core/quest_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/quest_gui_controller.h"
#include "hud/quest_item_controller.h"
#include "tests/support/prefs_scene.h"

// The main scene with a small quest table: quest 0 asks for 20 cars of level 7 and leads to
// quest 2; quest 1 is offered only from car level 30; quest 3 asks for 50 cars of level 10;
// quest 4 belongs to an event kind. Daily quest 0 counts ads, daily quest 1 five merges.
class QuestSceneTest : public PrefsSceneTest {
  protected:
    // A quest's number is its position in the array, counted from 0, so the follow-up of quest 0
    // is the third entry. That one starts as not available and can appear only once quest 0 has
    // been claimed; moving entries changes these links and the tests' indices.
    static constexpr const char* kQuests = R"([
      {"Status": "available", "PrizeValue": 5, "RequireQuantity": 20, "RequireCarIndex": 7,
       "minimumRequiredCarIndex": 1, "raceType": "central", "nextQuest": 2},
      {"Status": "available", "PrizeValue": 9, "RequireQuantity": 3, "RequireCarIndex": 9,
       "minimumRequiredCarIndex": 30, "raceType": "central"},
      {"Status": "notAvailable", "PrizeValue": 7, "RequireQuantity": 1, "RequireCarIndex": 8,
       "minimumRequiredCarIndex": 1, "raceType": "central"},
      {"Status": "available", "PrizeValue": 4, "RequireQuantity": 50, "RequireCarIndex": 10,
       "minimumRequiredCarIndex": 1, "raceType": "central"},
      {"Status": "available", "PrizeValue": 4, "RequireQuantity": 2, "RequireCarIndex": 3,
       "minimumRequiredCarIndex": 1, "raceType": "space"}
    ])";
    static constexpr const char* kDaily = R"([
      {"Title": "Watch 3 ads", "Status": "available", "PrizeValue": 5, "RequireQuantity": 3,
       "dailyMode": "watchedAds"},
      {"Title": "Merge 5 cars", "Status": "available", "PrizeValue": 5, "RequireQuantity": 5,
       "dailyMode": "drovalen"}
    ])";

    void SetUp() override {
        PrefsSceneTest::SetUp();
        tw.resources->putText("Jsons/REPO_quests", kQuests);
        tw.resources->putText("Jsons/REPO_dailyQuests", kDaily);
        // Car level 5 lies below the 30 that quest 1 asks for, which keeps that quest out of the
        // list.
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 5);
    }

    void StartScene() {
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        // Loading does not finish at once, so up to a second is run until the lot reports its cars
        // loaded. The null check comes first because the manager may not exist yet. A failed
        // assertion leaves only this function, not the calling test.
        ASSERT_TRUE(tw.runUntil(1, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
    }

    static QuestRepository& Quests() { return *QuestRepository::ins; }
    static void OpenWindow() { HudEvenetHandler::ins->OpenQuestWindow(); }
    static void CloseWindow() { HudEvenetHandler::ins->CloseQuestWindow(); }

    // The rows belong to the scene, and the window builds them anew after a claim, so fetch them
    // again instead of keeping the pointers. Children without a quest controller are skipped.
    static std::vector<QuestItemController*> Rows(engine::GameObject* list) {
        std::vector<QuestItemController*> rows;
        for (const auto& child : list->children())
            if (auto* row = child->getComponent<QuestItemController>()) rows.push_back(row);
        return rows;
    }
    static std::vector<QuestItemController*> AchievementRows() {
        return Rows(QuestGuiController::ins->achievementsQuestContent);
    }
    static std::vector<QuestItemController*> DailyRows() {
        return Rows(QuestGuiController::ins->dailyQuestContent);
    }
    static std::string Title(const QuestItemController* row) { return row->questTitle->text; }
    static bool Claimable(const QuestItemController* row) {
        return row->claimButton->activeSelf();
    }
};
