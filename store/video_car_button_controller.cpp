/*
 * Fills the button's car and price once the car table has rows, polling until then.
 */
#include "store/video_car_button_controller.h"

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "engine/singleton.h"

void VideoCarButtonController::Awake() {
    engine::claimSingleton(ins, this);
}

void VideoCarButtonController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine VideoCarButtonController::InitButton() {
    co_await engine::wait::seconds(0.1);
    while (CarRepository::carsLength == 0) co_await engine::wait::seconds(0.1);
    LastCar = CarRepository::GetVideoButtonCar();
    // The row's index counts from 0: index 4 is offered as car 5.
    carIndex = LastCar.index + 1;
    diamondCost = GameManager::enumRaceType == ENUM_raceType::central ? LastCar.diamondCost : 0;
}
