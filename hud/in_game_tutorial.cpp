/*
 * Shows an idle hint with the tour's hand when the board has been left alone. Two endless routines
 * share one counter and one flag: a one-second tick counts up and looks for a move once the margin
 * is passed, while a fast pointer poll sets the count back to zero and hides a hint that is up.
 * The search tries a merge, then a race start, then a purchase, and stops at the first that
 * applies.
 */
#include "hud/in_game_tutorial.h"

#include "core/car_repository.h"
#include "core/splash_manager.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/singleton.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/touch_controller.h"
#include "hud/current_car_button_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tour_element_handler.h"

namespace {

// Tests the children and not the layer, which can be active while it holds no open window. A
// missing layer counts as empty.
bool AnyChildShown(const engine::GameObject* layer) {
    if (layer == nullptr) return false;
    for (const auto& child : layer->children())
        if (child->activeInHierarchy()) return true;
    return false;
}

bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

bool BlackPageShown() {
    return HudEvenetHandler::ins != nullptr && Shown(HudEvenetHandler::ins->blackPage);
}

void HideHand() {
    if (TourElementHandler::ins != nullptr) TourElementHandler::ins->DeactiveHand();
}

}  // namespace

void InGameTutorial::Awake() {
    engine::claimSingleton(ins, this);
}

void InGameTutorial::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void InGameTutorial::Start() {
    StartRoutine(TickLoop());
    StartRoutine(TouchLoop());
}

engine::Routine InGameTutorial::TickLoop() {
    while (true) {
        co_await engine::wait::seconds(kTickSeconds);
        Tick();
    }
}

void InGameTutorial::Tick() {
    // The test below is strictly greater, so with a margin of 8 the ninth tick looks for a hint.
    // The count restarts even when nothing was found, which puts the next search nine ticks later.
    ++time;
    if (BlackPageShown()) {
        HideHand();
        isActive = false;
        time = 0;
    } else if (time > marginTime) {
        CheckingTourAvailable();
        time = 0;
    }
}

engine::Routine InGameTutorial::TouchLoop() {
    while (true) {
        co_await engine::wait::seconds(kTouchPollSeconds);
        const engine::Input& input = engine::Input::of(world());
        if (!input.pointerHeld() && !input.pointerPressedThisFrame()) continue;
        if (isActive) {
            HideHand();
            isActive = false;
        }
        time = 0;
    }
}

void InGameTutorial::DeactiveHandObject() {
    // The tour uses the same hand, so it is hidden here only when a hint of this class is up.
    if (isActive) HideHand();
    isActive = false;
    time = 0;
}

bool InGameTutorial::UiChecker() {
    const HudEvenetHandler* hud = HudEvenetHandler::ins;
    if (hud == nullptr) return false;
    return AnyChildShown(hud->comlateParent) || AnyChildShown(hud->halfParent) ||
           AnyChildShown(hud->tutorialParent) || Shown(hud->blackPage);
}

// No page is up on the board's own list, and the game has finished loading.
bool InGameTutorial::MayHint() const {
    const bool loaded = SplashManager::ins == nullptr || SplashManager::ins->splashLoadingFinished;
    return loaded && (TouchController::ins == nullptr || TouchController::ins->AllPagesDeactive());
}

void InGameTutorial::CheckingTourAvailable() {
    // The Try methods use both instances without a test of their own, so they may run only after
    // this check.
    if (UiChecker() || ParkingLotManager::ins == nullptr || TourElementHandler::ins == nullptr)
        return;
    const int slots = ParkingLotManager::ins->GetParkingSlotCount();
    if (TryMergeHint(slots) || TryRaceHint(slots)) return;
    TryBuyHint();
}

bool InGameTutorial::TryMergeHint(int slots) {
    const ParkingLotManager& lot = *ParkingLotManager::ins;
    // Slots count from 1. Levels 2, 1, 2, 1 in four slots give the pair 1 and 3; a slot that reads
    // below 1 is passed over.
    for (int a = 1; a < slots; ++a) {
        const int level = lot.GetDraggableCarIndex(a);
        // The highest car level has nothing to merge into.
        if (level < 1 || level >= CarRepository::carsLength) continue;
        for (int b = a + 1; b <= slots; ++b) {
            if (lot.GetDraggableCarIndex(b) != level || !MayHint()) continue;
            TourElementHandler::ins->SetHandPosition(a, b, true);
            isActive = true;
            return true;
        }
    }
    return false;
}

bool InGameTutorial::TryRaceHint(int slots) {
    const RacePathLimitationManager* race = RacePathLimitationManager::ins;
    if (race == nullptr || race->GetRacePathCapacity() < 1) return false;
    for (int a = 1; a <= slots; ++a) {
        if (ParkingLotManager::ins->GetDraggableCarIndex(a) < 1 || !MayHint()) continue;
        // Naming the same slot twice, with false for the merge, makes the hint about one car.
        TourElementHandler::ins->SetHandPosition(a, a, false);
        isActive = true;
        return true;
    }
    return false;
}

bool InGameTutorial::TryBuyHint() {
    const currentCarButtonController* buy = currentCarButtonController::ins;
    if (ParkingLotManager::ins->IsParkingFull() || buy == nullptr || !buy->AbilityToBuyCar() ||
        !MayHint())
        return false;
    TourElementHandler::ins->SetIdleHand();
    isActive = true;
    return true;
}
