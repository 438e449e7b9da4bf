/*
 * Fills and shows the page for a newly merged car, and on closing decides who gets the board next.
 * Opening marks the window and locks the board before the page is filled from CarRepository.
 * Closing hides the page and then takes one of three ways: the rate-us window inherits the locked
 * state, a queued level-up page inherits it, or the board is unlocked. The tutorial is told in
 * each of the three cases.
 */
#include "hud/unlocked_car_hud_controller.h"

#include <cmath>

#include "core/car_repository.h"
#include "core/common_functions.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/level_manager.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/car_progress_manager.h"
#include "hud/car_view_sprite.h"
#include "hud/hud_evenet_handler.h"
#include "hud/level_up_sound_fx_controller.h"
#include "hud/tutorial_manager.h"
#include "hud/ui_page_priority_manager.h"
#include "online/firebase_analytics.h"
#include "store/banner_manager.h"
#include "store/rate_us_manager.h"

namespace {
constexpr const char* kClass = "UnlockedCarHudController";

bool MainScene() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

// Without a tutorial the step reads as 0, which cannot match kBannerTourStep (13).
int TourStep() {
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : 0;
}

void DelegateToTour() {
    if (TutorialManager::ins != nullptr) TutorialManager::ins->DelegateEvent(true);
}
}  // namespace

void UnlockedCarHudController::Awake() {
    if (closeButton != nullptr)
        closeButton->onClick.addListener([] {
            if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseUnlockCarPage();
        });
}

void UnlockedCarHudController::Open(HudEvenetHandler& hud, int firstCarIndex) {
    hud.openWindow = true;
    hud.LockBoard();
    hud.TopStatisticShown(false);
    if (TutorialManager::ins != nullptr) TutorialManager::ins->SetSkipButtonShown(false);
    HudEvenetHandler::SetShown(page, true);
    SetUnlocedCarPage(firstCarIndex);
    hud.StartRoutine(hud.UploadGameInfo(HudEvenetHandler::unlockedCar));
    hud.RefreshEventData();
}

void UnlockedCarHudController::Close(HudEvenetHandler& hud) {
    if (TourStep() == kBannerTourStep && BannerManager::ins != nullptr)
        BannerManager::ins->CheckForBanner(false);
    if (pageAnimator != nullptr) pageAnimator->setEnabled(true);
    world().guard(kClass, [&] {
        hud.TopStatisticShown(true);
        HudEvenetHandler::SetShown(page, false);
        hud.PlayClickSound();
        if (CarProgressManager::ins != nullptr)
            CarProgressManager::ins->SetProgressBar(true);
        else
            HDebug::Log(kClass, "no CarProgressManager in the scene");
    });
    // A hand-over must skip the release below: lowering isUnlockedCar here would let a queued
    // level-up page open over the rate-us window.
    if (TryRateUsHandOver(hud)) return;
    world().guard(kClass, [&] {
        // Lowering the flag does not open a queued level-up page at once. Its routine notices at
        // its next poll, so the request still counts as waiting when the board is considered
        // below.
        if (UIPagePriorityManager::ins != nullptr)
            UIPagePriorityManager::ins->SetDeactiveUnlockedPageState();
        hud.openWindow = false;
    });
    // A level-up page waiting behind this one keeps the board for itself.
    if (!UIPagePriorityManager::AnyLevelUpWaiting())
        hud.UnlockBoard(HudEvenetHandler::Unlock::always);
    // Lets a merge step of the tour go on after the page.
    DelegateToTour();
}

bool UnlockedCarHudController::HandsOverToRateUs(int level, int lastFreeCar, int rateFlag,
                                                 bool mainScene) {
    // At level 5 with rateFlag 0 in the main scene, highest car 6 or 12 hands over, while 9 (the
    // exception) and 10 (not a multiple of 3) do not.
    return level >= kRateUsLevel && lastFreeCar % kRateUsCarStep == 0 &&
           lastFreeCar != kRateUsSkippedCar && rateFlag <= kRateUsLastState && mainScene;
}

bool UnlockedCarHudController::TryRateUsHandOver(HudEvenetHandler& hud) {
    if (RateUsManager::ins == nullptr) {
        HDebug::Log(kClass, "no RateUsManager in the scene: no rate-us prompt");
        return false;
    }
    const int car = CarRepository::lastFreeCar;
    if (!HandsOverToRateUs(LevelManager::PlayerLevelIndex(), car, RateUsManager::ins->rateFlag,
                           MainScene()))
        return false;
    FirebaseAnalytics::LogEvent(kRateUsEvent, kRateUsParameter, car);
    // The prompt keeps the board locked, the window mark and isUnlockedCar until it closes.
    hud.OpenRateUsWindow();
    DelegateToTour();
    return true;
}

void UnlockedCarHudController::SetUnlocedCarPage(int carIndex) {
    const int newCar = carIndex + 1;
    ShowCar(lOldCar, carIndex);
    ShowCar(rOldCar, carIndex);
    ShowCar(newCarImg, newCar);
    // Cars are numbered from 1, so carsLength is also the last car's index. Merging two cars of
    // level 4 shows car 5 as new and previews car 6 only if carsLength is at least 6; otherwise
    // the preview is hidden and its image left alone.
    const bool hasNext = CarRepository::carsLength >= carIndex + 2;
    if (nextCarPack != nullptr) nextCarPack->setActive(hasNext);
    if (hasNext) ShowCar(nextCarImg, carIndex + 2);

    const STRUCT_car car = CarRepository::GetCarByIndex(newCar);
    if (carName != nullptr) carName->text = "Lvl." + std::to_string(newCar) + " " + car.name;
    if (speedSlider != nullptr) {
        // The last car's speed is the full scale. Only the shown car's speed is rounded: 7.6
        // against 10 gives 8 / 10 = 0.8. A top speed of zero gives an empty bar instead of a
        // division by zero.
        const float fastest = CarRepository::GetCarByIndex(CarRepository::carsLength).movementSpeed;
        speedSlider->setValue(fastest > 0 ? std::round(car.movementSpeed) / fastest : 0);
    }
    if (EarningsSlider != nullptr) {
        // The bar shows the car's place among the cars; coinEarning plays no part in it.
        EarningsSlider->setRange(0, static_cast<float>(CarRepository::carsLength));
        EarningsSlider->setValue(static_cast<float>(car.index + 1));
    }
    if (MainScene() && carEarningText != nullptr && car.movementSpeed > 0) {
        // 60 / movementSpeed is the number of seconds one earning takes. With 50 coins at speed 12
        // that is 5 seconds, so the text says 10 per second. Fractions are dropped before the unit
        // is added.
        const double perSecond = std::floor(car.coinEarning / (60.0 / car.movementSpeed));
        carEarningText->text = CommonFunctions::GetShowableCoinWithUnit(perSecond) + "/sec";
    }
}

void UnlockedCarHudController::PlaySoundFx() {
    if (LevelUpSoundFxController::ins != nullptr) LevelUpSoundFxController::ins->playSoundFx();
}

void UnlockedCarHudController::ShowCar(engine::Image* image, int carIndex) {
    if (image == nullptr) return;
    CarViewSprite::Of(world(), CarRepository::GetCarByIndex(carIndex).isometricView)
        .applyTo(*image);
}
