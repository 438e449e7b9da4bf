/*
 * Reads the game's progress out of its static counters and scene managers into one plain value
 * that tests can compare or print. The other helpers tell a test when the scene is ready for input
 * and when the board has settled, so that a snapshot is not taken halfway through a move. All of
 * them look only at current state and do not wait, so callers must poll; StoreTourOver alone
 * changes something, a saved preference.
 */
#include "tests/support/game_snapshot.h"

#include "core/car_repository.h"
#include "core/enum_prefs_keys.h"
#include "core/uplayer_prefs.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/gold_manager.h"
#include "core/level_manager.h"
#include "core/splash_manager.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "gameplay/box_manager.h"
#include "gameplay/box_queue.h"
#include "gameplay/car_drag.h"
#include "gameplay/car_templates.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parked_car_controller.h"
#include "core/splash_manager.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/current_car_button_controller.h"
#include "hud/event_handle_manager.h"

// The counters are static and can be read without a scene. Managers are reached through ins, and
// when one is null its fields keep the defaults of GameSnapshot.
GameSnapshot GameSnapshot::Take() {
    GameSnapshot s;
    s.coins = CoinManager::quantity;
    s.totalCoinEarned = CoinManager::totalCoinEarned;
    s.gold = GoldManager::quantity;
    s.diamonds = DiamondManager::quantity;
    if (auto* level = LevelManager::ins) {
        s.level = level->currentLevel.index;
        s.xp = level->currentXp;
    }
    s.highestCar = CarRepository::lastFreeCar;
    if (auto* button = currentCarButtonController::ins) {
        s.buttonCar = button->carIndex;
        s.buttonPrice = button->latestCostDouble;
    }
    if (auto* lot = ParkingLotManager::ins) {
        // The slot maps are turned into JSON with the lot's own converters, so a snapshot holds no
        // reference to live containers.
        s.board = ParkingLotManager::SlotLevelsToJson(lot->usedParkingLot);
        s.racing = ParkingLotManager::SlotMarksToJson(lot->undraggableCarsByLotIndex);
    }
    if (auto* race = RacePathManager::ins) s.carsInRace = race->GetCarInRace();
    if (auto* boxes = BoxManager::ins) s.queue = boxQueue::ToJson(boxes->bonusBoxQueue);
    return s;
}

nlohmann::json GameSnapshot::ToJson() const {
    return {{"coins", coins},
            {"totalCoinEarned", totalCoinEarned},
            {"gold", gold},
            {"diamonds", diamonds},
            {"level", level},
            {"xp", xp},
            {"highestCar", highestCar},
            {"buttonCar", buttonCar},
            {"buttonPrice", buttonPrice},
            {"board", board},
            {"racing", racing},
            {"carsInRace", carsInRace},
            {"boxQueue", queue}};
}

// nlohmann::json sorts object keys by default, so equal snapshots give equal text.
std::string Describe(const GameSnapshot& snapshot) {
    return snapshot.ToJson().dump();
}

// Each null test stands before the use of its pointer, and the && chain stops at the first
// failure. A lot that exists is not enough: its cars must be loaded, the race signs present and
// the button showing a car above 0.
bool MainScenePlayable() {
    return !SplashManager::PageShown() && ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
           RacePathLimitationManager::ins != nullptr &&
           RacePathLimitationManager::ins->SignCount() > 0 &&
           currentCarButtonController::ins != nullptr &&
           currentCarButtonController::ins->carIndex > 0;
}

bool BoardShowsAMerge(engine::World& world) {
    // The flag covers a merge in progress; the loop below catches animations that run outside it.
    if (MergingMechanism::ins != nullptr && MergingMechanism::ins->isMergingInProgress) return true;
    for (engine::GameObject* car : world.findAllWithTag(ParkedCarController::kCarTag)) {
        // The search includes inactive children, so hidden animators are found here and ruled out
        // below. A visible one in a non-idle state counts at time 0.4 but no longer at 1, when its
        // first pass is over.
        const auto* animator = car->getComponentInChildren<engine::Animator>(true);
        // A hidden picture (a car still in its box) shows no move, whatever its state.
        if (animator != nullptr && animator->isActiveAndEnabled() &&
            animator->currentState() != CarTemplates::kIdleState && animator->normalizedTime() < 1)
            return true;
    }
    return false;
}

// Also requires mouse input to be active, so a board with input switched off is not at rest. With
// no cars on the board, the remaining checks pass.
bool BoardAtRest(engine::World& world) {
    if (EventHandleManager::ins == nullptr || !EventHandleManager::ins->activeMouse) return false;
    if (BoardShowsAMerge(world)) return false;
    for (engine::GameObject* car : world.findAllWithTag(ParkedCarController::kCarTag)) {
        const auto* drag = car->getComponent<CarDrag>();
        // A tagged car without a CarDrag counts as not at rest.
        if (drag == nullptr || drag->isMerging || drag->isDragging) return false;
    }
    return true;
}

// Changes only the stored value and notifies no manager, so call it before the tutorial state is
// read.
void StoreTourOver() {
    // The closing row of data/Jsons/REPO_tutorial.json: no level shows it.
    constexpr int kClosingRow = 43;
    UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, kClosingRow);
}
