/*
 * Raises the limited-time offer at most once per arming. CheckForOffer tests its conditions and,
 * when they all hold, shows the offer and drops both armed flags; ResetValuesForCheck sets the
 * flags again.
 */
#include "store/limited_time_offer_handler.h"

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/car_progress_manager.h"

void LimitedTimeOfferHandler::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void LimitedTimeOfferHandler::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void LimitedTimeOfferHandler::CheckForOffer() {
    if (GameManager::enumRaceType != ENUM_raceType::central) return;
    // Without a CarProgressManager the progress stored earlier is used.
    if (CarProgressManager::ins != nullptr)
        progressPercent = CarProgressManager::ins->progressPercent;
    const bool pageActive =
        LimitedTimeOfferObject != nullptr && LimitedTimeOfferObject->activeInHierarchy();
    // Both ends of the range count: 0.79f and 0.99f pass, while 0.78f and a full 1.0f do not.
    if (CarRepository::lastFreeCar >= startLevel && offerDataLoaded && progressPercent >= 0.79f &&
        progressPercent <= 0.99f && progressCheckArmed && !pageActive && countdownArmed) {
        progressCheckArmed = false;
        countdown = activationTimer;
        if (LimitedTimeOfferObject != nullptr) LimitedTimeOfferObject->setActive(true);
        countdownArmed = false;
    }
}

void LimitedTimeOfferHandler::ResetValuesForCheck() {
    progressCheckArmed = true;
    countdownArmed = true;
    // The offer comes from the server, which this build cannot reach; it stays unloaded.
}
