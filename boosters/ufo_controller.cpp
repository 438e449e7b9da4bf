/*
 * Drives one helicopter from its animator's events and the player's tap. A tap has UfoManager draw
 * a bonus and open the window, while a flight that ends untouched makes the manager count down
 * again; in both cases the helicopter object is destroyed. During the tour's first flight the tap
 * also deactivates the tutorial.
 */
#include "boosters/ufo_controller.h"

#include "boosters/helicopter_flight.h"
#include "boosters/ufo_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "hud/event_handle_manager.h"
#include "hud/tour_element_handler.h"
#include "hud/tutorial_manager.h"

namespace {

constexpr const char* kClass = "UfoController";

UfoManager* Manager() {
    if (UfoManager::ins == nullptr) HDebug::Log(kClass, "no UfoManager in the scene");
    return UfoManager::ins;
}

}  // namespace

void UfoController::Awake() {
    if (animator == nullptr) animator = gameObject().getComponent<engine::Animator>();
    if (animator == nullptr) return;
    animator->onEvent(HelicopterFlight::kFlightEnd, [this] { something(); });
    animator->onEvent(HelicopterFlight::kShowTutorial, [this] { ShowHeliTut(); });
    animator->onEvent(HelicopterFlight::kStartTutorial, [this] { StartHeliTut(); });
}

void UfoController::BallonClick() {
    if (EventHandleManager::ins != nullptr && !EventHandleManager::ins->activeMouse) return;
    // Read before the draw, so nothing that opening the window sets off can change the answer.
    const bool firstTime = IsFirstTime();
    if (UfoManager* manager = Manager()) manager->RandomBonus();
    if (firstTime) {
        if (TourElementHandler::ins != nullptr)
            TourElementHandler::ins->DeactiveTutorial(false);
        else
            HDebug::Log(kClass, "no TourElementHandler in the scene: the tour step stays");
    }
    // No countdown is armed here: claiming the bonus or closing the window does that.
    world().destroy(&gameObject());
}

void UfoController::something() {
    if (UfoManager* manager = Manager()) manager->SetTimer();
    world().destroy(&gameObject());
}

void UfoController::ShowHeliTut() {
    if (IsShowTut || GameManager::enumRaceType != ENUM_raceType::central) return;
    IsShowTut = true;
}

// The flag lets a repeated event pass without locking again after the tour has moved on.
void UfoController::StartHeliTut() {
    if (IsStartShowTut) return;
    IsStartShowTut = true;
    if (TutorialManager::ins != nullptr) TutorialManager::ins->lockObject = true;
}

void UfoController::FirstTimeAnimation() {
    if (animator != nullptr) animator->Play(HelicopterFlight::kFirstTime);
}

void UfoController::FirstTimeTrigger() {
    if (animator != nullptr) animator->speed = kTourSpeed;
}

// Without an animator the tap counts as a regular one.
bool UfoController::IsFirstTime() const {
    return animator != nullptr && animator->isInState(HelicopterFlight::kFirstTime);
}
