/*
 * Runs a merge as a chain of timed steps. Drovalen checks the pending pair and freezes both cars
 * at once; DeleteCarsAfterMerge then swaps them for the new car, and AddXp grants the experience
 * last. The static pair may be overwritten during the waits, so handles, slot numbers and level
 * travel as routine arguments. The HUD, tutorial and shop managers are optional: each is checked
 * for null and its step left out when it is absent.
 */
#include "gameplay/merging_mechanism.h"

#include <algorithm>
#include <stdexcept>

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/level_manager.h"
#include "core/not_built_yet.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/car_counter.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/current_car_button_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/particle_manager.h"
#include "hud/tutorial_manager.h"
#include "hud/ui_page_priority_manager.h"
#include "online/firebase_analytics.h"
#include "online/in_game_notification.h"
#include "store/limited_time_offer_handler.h"
#include "store/video_car_button_controller.h"

namespace {

void PlayShake(engine::GameObject& car, const char* state) {
    if (auto* animator = car.getComponentInChildren<engine::Animator>()) animator->Play(state);
}

// A scene without the reward pages: the lock taken for the unlocked-car page has no page to open
// it again, so it opens now.
void NoUnlockedPage() {
    HDebug::Log("MergingMechanism", "no UIPagePriorityManager in the scene: no unlocked-car page");
    if (EventHandleManager::ins != nullptr) EventHandleManager::ins->ActiveUnlessPageHolds();
}

void Lighten(engine::GameObject& car) {
    if (auto* controller = car.getComponent<ParkedCarController>()) controller->MakeItLighter();
}

}  // namespace

void MergingMechanism::Awake() {
    engine::claimSingleton(ins, this);
}

void MergingMechanism::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void MergingMechanism::SetCars(engine::GameObject* firstCar, engine::GameObject* secondCar) {
    pair.Set(firstCar, secondCar);
}

void MergingMechanism::ClearCars() {
    SetCars(nullptr, nullptr);
}

bool MergingMechanism::Drovalen() {
    // A handle gives null once its object is destroyed, so a pair that was never set and a pair
    // that has lost a car both end in the exception below.
    engine::GameObject* first = pair._firstCar.get();
    engine::GameObject* second = pair._secondCar.get();
    CarDrag* firstDrag = pair._firstCarDragComponent.get();
    CarDrag* secondDrag = pair._secondCarDragComponent.get();
    if (first == nullptr || second == nullptr || firstDrag == nullptr || secondDrag == nullptr)
        throw std::logic_error(kNotSetError);

    // This also keeps a pair from being accepted twice, because acceptance clears isDraggable on
    // both cars.
    if (!firstDrag->isDraggable || pair._firstCarIndex != pair._secondCarIndex ||
        !secondDrag->isDraggable)
        return false;
    const int level = pair._firstCarIndex;
    // The top level has no row above it to merge into: with a carsLength of 30, two cars of level
    // 29 make a 30, while two of level 30 are refused with the message.
    if (level == CarRepository::carsLength) {
        Lighten(*second);
        if (GameHudController::ins != nullptr)
            GameHudController::ins->ShowMsg(kLastCarMessage, kMessageSeconds);
        return false;
    }

    firstDrag->isMerging = true;
    secondDrag->isMerging = true;
    isMergingInProgress = true;
    // MakeItLighter ignores a car that is not draggable, so the target's dark shade has to be
    // lifted before isDraggable is cleared below.
    Lighten(*second);
    first->setWorldPosition(second->worldPosition());
    firstDrag->isDraggable = false;
    secondDrag->isDraggable = false;
    PlayShake(*second, kRightShake);
    PlayShake(*first, kLeftShake);
    // Handles are passed instead of pointers because either car may be destroyed during the wait;
    // the routine resolves them again when it wakes.
    StartRoutine(DeleteCarsAfterMerge(first->handle(), second->handle(), pair._firstSlotIndex,
                                      pair._secondSlotIndex, level));

    if (CarCounter::ins != nullptr) CarCounter::ins->SetCountDrovalen();
    if (InGameNotification::ins != nullptr) InGameNotification::ins->CheckComplateMergeQuest();
    if (TutorialManager::ins != nullptr) TutorialManager::ins->DelegateEvent(false);

    // The unlocked-car page this merge opens shuts the board from now, while the pair shakes; its
    // close opens it. A level-up page shuts it when the experience is granted and its page is
    // asked for (LevelManager), so the board never waits shut on a page that is not on screen.
    if (level == CarRepository::lastFreeCar && EventHandleManager::ins != nullptr)
        EventHandleManager::ins->InactiveMouse();
    return true;
}

engine::Routine MergingMechanism::DeleteCarsAfterMerge(engine::Handle<engine::GameObject> firstCar,
                                                       engine::Handle<engine::GameObject> secondCar,
                                                       int firstSlotIndex, int secondSlotIndex,
                                                       int firstCarIndex) {
    co_await engine::wait::seconds(kNewCarDelay);
    // Whatever happens below, this merge no longer holds the flag.
    isMergingInProgress = false;

    engine::GameObject* first = firstCar.get();
    engine::GameObject* second = secondCar.get();
    if (first == nullptr || second == nullptr) {
        // A rebuild of the lot (level-up, banner, membership) destroyed the pair and made both
        // cars anew from the book, which still holds them; a car that outlived its partner is
        // still booked on its own slot.
        for (engine::GameObject* survivor : {first, second})
            if (survivor != nullptr)
                if (auto* drag = survivor->getComponent<CarDrag>()) drag->SnapBack();
        // No unlocked-car page comes for the lock this merge took.
        if (firstCarIndex == CarRepository::lastFreeCar && EventHandleManager::ins != nullptr)
            EventHandleManager::ins->ActiveUnlessPageHolds();
        co_return;
    }

    ParkingLotManager* lot = ParkingLotManager::ins;
    if (lot == nullptr) co_return;
    // Both slots are freed before the new car is booked, since the target car still occupies the
    // second one. Two cars of level 3 in slots 4 and 1 leave slot 4 empty and a level 4 car in
    // slot 1.
    RemoveUsedSlotsFromParking(firstSlotIndex, secondSlotIndex);
    lot->InstantiateAndAddToUsed(secondSlotIndex, firstCarIndex + 1);
    if (ParticleManager* effects = ParticleManager::ins) {
        // The target car is destroyed only at the end of this step, so its position can still be
        // read for the effects.
        const engine::Vec3 at = second->worldPosition();
        effects->PlayFxBehindNewCar(at);
        effects->PlayFxAfterMerge(at);
        effects->PlayPoofStar(at);
    }

    // Only a pair of the highest unlocked level opens something new: with lastFreeCar at 5, two 5s
    // unlock level 6, while two 4s make a 5 that is already unlocked.
    if (firstCarIndex == CarRepository::lastFreeCar) {
        if (GameManager::enumRaceType == ENUM_raceType::central &&
            LimitedTimeOfferHandler::ins != nullptr)
            LimitedTimeOfferHandler::ins->ResetValuesForCheck();
        UnlockNewCar(firstCarIndex);
    }

    world().destroy(first);
    world().destroy(second);
    // Started on this component and given only the level, so the experience arrives although both
    // cars are gone.
    StartRoutine(AddXp(firstCarIndex));
}

void MergingMechanism::UnlockNewCar(int firstCarIndex) {
    // The repository and the event get the new level, the page gets the merged one: two cars of
    // level 5 store and log 6 but pass 5 to ShowUnlockedPage.
    CarRepository::SetLastFreeCar(firstCarIndex + 1);
    FirebaseAnalytics::LogEvent(kUnlockEvent, kUnlockParameter, firstCarIndex + 1);
    if (UIPagePriorityManager::ins != nullptr)
        UIPagePriorityManager::ins->ShowUnlockedPage(firstCarIndex);
    else
        NoUnlockedPage();
    CarRepository::SetItemState();
    if (currentCarButtonController* button = currentCarButtonController::ins)
        button->StartRoutine(button->InitButton());
    if (VideoCarButtonController* video = VideoCarButtonController::ins)
        video->StartRoutine(video->InitButton());
}

void MergingMechanism::RemoveUsedSlotsFromParking(int firstSlot, int secondSlot) {
    // Relies on the caller having checked that ParkingLotManager::ins is set, as
    // DeleteCarsAfterMerge does.
    ParkingLotManager::ins->RemoveUsedParkingLotIndex(firstSlot);
    ParkingLotManager::ins->RemoveUsedParkingLotIndex(secondSlot);
}

engine::Routine MergingMechanism::AddXp(int carIndex) {
    co_await engine::wait::seconds(kXpDelay);
    // The row is chosen after the wait, so the cap is lastFreeCar as it stands now, not as it was
    // when the merge was accepted.
    const int xp = CarRepository::GetCarByIndex(XpRowLevel(carIndex)).xpEarning;
    LevelManager* levels = LevelManager::ins;
    if (levels == nullptr) co_return;
    levels->AddXp(xp);
    // The figures are read after AddXp, so the bar shows the state that includes this grant.
    if (GameHudController::ins != nullptr)
        GameHudController::ins->SetLevelBarGui(levels->currentXp,
                                               levels->currentLevel.xpNeededToNewLevel);
}

int MergingMechanism::XpRowLevel(int carIndex) {
    // With lastFreeCar at 5, a merge of level 7 earns row 5 and a merge of level 3 earns row 3.
    return std::min(carIndex, CarRepository::lastFreeCar);
}
