/*
 * Keeps the racing cars by the slot they came from, together with the estimated income per second
 * they bring. AddToRace creates the car, books it, adds its share and lights a seat;
 * RemoveFromRace takes the share back, returns the car and frees the seat. `incomePerSec` is a
 * running total: the x5 and x2 calls scale it as a whole, and CalculateCoinPerSec rebuilds it from
 * the cars. The map holds handles, so a car may vanish from the scene while its entry remains.
 */
#include "gameplay/race_path_manager.h"

#include <cmath>
#include <stdexcept>

#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_manager.h"
#include "core/car_repository.h"
#include "core/common_functions.h"
#include "core/important_points_repository.h"
#include "core/parents_repository.h"
#include "core/race_earning_increase_repository.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_limitation_manager.h"
#include "hud/game_hud_controller.h"

void RacePathManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    carsInRace.clear();
    if (GameHudController::ins != nullptr) GameHudController::ins->SetCoinEstimation("0");
}

void RacePathManager::Start() {
    // The base from which Share derives a car's lap time, so it has to be set before shares are
    // added.
    carAnimationTime = 60;
    // Again once every manager is awake: the HUD of the scene may wake after this manager.
    ShowEstimation();
}

void RacePathManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::GameObject* RacePathManager::RaceParent() const {
    return ParentsRepository::ins != nullptr ? ParentsRepository::ins->instantiatedCardInRace
                                             : nullptr;
}

CarController* RacePathManager::AddToRace(int carIndex, int referSlotIndex) {
    const STRUCT_car row = CarRepository::GetCarByIndex(carIndex);
    engine::Vec3 start;
    if (ImportantPointsRepository::ins != nullptr &&
        ImportantPointsRepository::ins->raceStartPoint != nullptr)
        start = ImportantPointsRepository::ins->raceStartPoint->worldPosition();
    // An unknown view raises here, before anything is booked.
    engine::GameObject* car = world().instantiate(row.topDownView, RaceParent());
    car->setWorldPosition(start);
    car->transform.localRotation = 0;
    auto* controller = car->getComponent<CarController>();
    // Tested before the booking, so a car without a controller leaves no entry, share or lit seat
    // behind.
    if (controller == nullptr) {
        world().destroy(car);
        throw std::invalid_argument("the racing car \"" + row.topDownView +
                                    "\" has no CarController");
    }
    carsInRace[referSlotIndex] = engine::handleOf(controller);
    AddToEstimation(carIndex);
    if (RacePathLimitationManager::ins != nullptr) RacePathLimitationManager::ins->TurnOnLastSign();
    return controller;
}

void RacePathManager::RemoveFromRace(int slotIndex) {
    const auto it = carsInRace.find(slotIndex);
    if (it == carsInRace.end()) throw std::runtime_error(kNotInRace);
    // The level is read while the car is at hand, and the share is taken off before the erase
    // because ReduceFromEstimation expects the leaving car to be counted still.
    CarController* car = it->second.get();
    // A car the scene already took away still frees its seat and its share.
    const int level = car != nullptr ? car->carIndex : 0;
    if (level > 0)
        ReduceFromEstimation(level);
    else if (carsInRace.size() <= 1)
        incomePerSec = 0;
    // `it` is used again after this call, so BackToReferenceSlot must leave this entry in the map.
    if (car != nullptr) car->BackToReferenceSlot();
    carsInRace.erase(it);
    if (RacePathLimitationManager::ins != nullptr)
        RacePathLimitationManager::ins->TurnOffLastSign();
}

// Counts entries, including those whose car is gone, because such an entry holds its seat until
// RemoveFromRace. RacingCars skips them and can return fewer.
int RacePathManager::GetCarInRace() const {
    return static_cast<int>(carsInRace.size());
}

// A null answer means either that the slot is not racing or that its car no longer exists.
CarController* RacePathManager::GetRaceCarBySlot(int slotIndex) const {
    const auto it = carsInRace.find(slotIndex);
    return it == carsInRace.end() ? nullptr : it->second.get();
}

std::vector<CarController*> RacePathManager::RacingCars() const {
    std::vector<CarController*> cars;
    for (const auto& [slot, car] : carsInRace)
        if (car) cars.push_back(car.get());
    return cars;
}

// Coins per second for one car, without boosters. At speed 2 a lap takes 60 / 2 = 30 s, so 100
// coins a lap give 3.33, rounded down to 3; a car earning less than one coin a second adds 0. The
// negated test also turns away a speed that is not a number.
double RacePathManager::Share(int carIndex) const {
    const STRUCT_car row = CarRepository::GetCarByIndex(carIndex);
    if (!(row.movementSpeed > 0)) return 0;
    const float lapSeconds = carAnimationTime / row.movementSpeed;
    return std::floor(row.coinEarning / static_cast<double>(lapSeconds));
}

// The boosters multiply, so both together give 10. The speed booster stops counting once less than
// 1 s remains.
double RacePathManager::BoosterFactor() {
    double factor = 1;
    if (EarningBoosterManager::ins != nullptr && EarningBoosterManager::ins->isTimerRunning)
        factor *= 5;
    if (SpeedBoosterManager::ins != nullptr && SpeedBoosterManager::ins->remainingTime >= 1)
        factor *= 2;
    return factor;
}

void RacePathManager::AddToEstimation(int carIndex) {
    incomePerSec += Share(carIndex) * BoosterFactor();
    ShowEstimation();
}

void RacePathManager::ReduceFromEstimation(int carIndex) {
    // This cancels the car's earlier share only if the total was scaled whenever a booster
    // changed: 3 added without a booster becomes 15 at x5, and 15 is then taken off.
    incomePerSec -= Share(carIndex) * BoosterFactor();
    // The last car leaves nothing: drift from the booster scalings must not show as income.
    if (carsInRace.size() <= 1) incomePerSec = 0;
    ShowEstimation();
}

// Starts from zero, so drift gathered by the running total disappears. The factor is read once and
// applies equally to all the cars.
void RacePathManager::CalculateCoinPerSec() {
    const double factor = BoosterFactor();
    double sum = 0;
    for (const auto& [slot, car] : carsInRace)
        if (car) sum += Share(car->carIndex) * factor;
    incomePerSec = sum;
    ShowEstimation();
}

void RacePathManager::UpdateRaceCarsEarning() {
    const double percentage = RaceEarningIncreaseRepository::ins != nullptr
                                  ? RaceEarningIncreaseRepository::ins->GetCurrenItem().percentage
                                  : 0;
    const bool fiveFold =
        EarningBoosterManager::ins != nullptr && EarningBoosterManager::ins->isTimerRunning;
    for (const auto& [slot, handle] : carsInRace) {
        CarController* car = handle.get();
        if (car == nullptr) continue;
        const STRUCT_car row = CarRepository::GetCarByIndex(car->carIndex);
        // Computed from the initial earning, so repeated calls do not compound: 50 coins at 20
        // percent give 60, and 300 with the x5 booster. The estimate is not touched here.
        car->_coinEarning = row.initialCoinEarning * (1 + percentage / 100);
        if (fiveFold) car->_coinEarning *= 5;
    }
}

// Scales the whole total, so it must be matched by one MakeNormalCoinPerSec; two calls in a row
// would give x25. The x2 pair is independent and may overlap it: 3 becomes 15, then 30, and falls
// to 6 when x5 ends first.
void RacePathManager::Make_x5_CoinPerSec() {
    incomePerSec *= 5;
    ShowEstimation();
}

void RacePathManager::MakeNormalCoinPerSec() {
    incomePerSec /= 5;
    ShowEstimation();
}

void RacePathManager::Make_x2_CoinPerSec() {
    incomePerSec *= 2;
    ShowEstimation();
}

void RacePathManager::MakeNormalCoinEndOfX2() {
    incomePerSec *= 0.5;
    ShowEstimation();
}

void RacePathManager::ShowEstimation() const {
    if (GameHudController::ins == nullptr) return;
    GameHudController::ins->SetCoinEstimation(
        CommonFunctions::GetShowableCoinWithUnit(incomePerSec));
}
