/*
 * Plays the player's part on the board for the tour: it parks, races, recalls and unboxes the car
 * of a slot and takes the helicopter away. Each call finds its objects anew, through the managers'
 * instances or by walking the scene's roots, so nothing is held between calls. A slot's racing
 * state lives in two places, the race's entry and the lot's list of undraggable cars, and
 * SendToRace, Recall and ClearSlot change both together.
 */
#include "hud/tour_board_actions.h"

#include "boosters/ufo_controller.h"
#include "boosters/ufo_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "gameplay/box_controller.h"
#include "gameplay/car_controller.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/event_handle_manager.h"
#include "hud/particle_manager.h"

namespace {

template <class T>
std::vector<T*> AllInScene(engine::World& world) {
    std::vector<T*> found;
    for (const auto& root : world.roots())
        for (T* each : root->getComponentsInChildren<T>(true)) found.push_back(each);
    return found;
}

}  // namespace

CarDrag* TourBoardActions::ParkedCarOf(engine::World& world, int slot) {
    CarDrag* last = nullptr;
    for (CarDrag* car : AllInScene<CarDrag>(world))
        if (!car->gameObject().isDestroyed() && !car->isMerging && car->OriginSlotIndex() == slot)
            last = car;
    return last;
}

void TourBoardActions::ClearSlot(int slot) {
    ParkingLotManager* lot = ParkingLotManager::ins;
    if (lot == nullptr || !lot->usedParkingLot.contains(slot)) return;
    // An entry here means that the slot's car is out racing, so its race entry and its mark go
    // first; the parked car and the slot's number follow.
    if (lot->undraggableCarsByLotIndex.count(slot) > 0) {
        if (RacePathManager::ins != nullptr) RacePathManager::ins->RemoveFromRace(slot);
        lot->RemoveUndraggableCar(slot);
    }
    lot->DeleteInstantiatedCarByLotIndex(slot);
    lot->RemoveUsedParkingLotIndex(slot);
}

void TourBoardActions::PutCar(int slot, int level) {
    ClearSlot(slot);
    ClearSlot(kBoxSlot);
    ParkingLotManager* lot = ParkingLotManager::ins;
    if (lot == nullptr) return;
    lot->AddUsedParkingLotIndex(slot, level);
    lot->SetplateNumber(slot, level);
    lot->InstantiateCarInSlotByIndex(slot, level, false, true);
}

bool TourBoardActions::SendToRace(engine::World& world, int slot) {
    CarDrag* car = ParkedCarOf(world, slot);
    if (car == nullptr || RacePathManager::ins == nullptr || ParkingLotManager::ins == nullptr)
        return false;
    if (car->parkedCarController != nullptr) car->parkedCarController->PlayDropToRace();
    RacePathManager::ins->AddToRace(car->carIndex, slot);
    if (ParticleManager::ins != nullptr) ParticleManager::ins->PlayStartPointParticle();
    // The lot is given the flag before MakeCarUndraggable runs, so it gets the value the parked
    // car had.
    ParkingLotManager::ins->AddUndraggableCar(slot, car->isDraggable);
    car->MakeCarUndraggable();
    return true;
}

bool TourBoardActions::Recall(engine::World& world, int slot) {
    CarDrag* car = ParkedCarOf(world, slot);
    if (car == nullptr || RacePathManager::ins == nullptr || ParkingLotManager::ins == nullptr)
        return false;
    // The way home starts at the racing copy if there is one, else at the parked car. The position
    // is read before RemoveFromRace takes the entry out.
    engine::Vec3 from = car->gameObject().worldPosition();
    if (auto it = RacePathManager::ins->carsInRace.find(slot);
        it != RacePathManager::ins->carsInRace.end() && it->second.get() != nullptr)
        from = it->second->gameObject().worldPosition();
    RacePathManager::ins->RemoveFromRace(slot);
    car->MakeNewCarToSlot(from.x, from.y, from.z);
    car->MakeCarDraggable();
    ParkingLotManager::ins->RemoveUndraggableCar(slot);
    car->SetBackToParkingFromTutorial();
    return true;
}

bool TourBoardActions::OpenBoxOf(engine::World& world, int slot) {
    CarDrag* car = ParkedCarOf(world, slot);
    BoxController* box =
        car != nullptr ? car->gameObject().getComponentInChildren<BoxController>(true) : nullptr;
    if (box == nullptr) return false;
    box->PlayAnimationFromTutorial();
    return true;
}

bool TourBoardActions::HelicopterInScene(engine::World& world) {
    return !AllInScene<UfoController>(world).empty();
}

bool TourBoardActions::CatchHelicopter(engine::World& world) {
    if (EventHandleManager::ins != nullptr && !EventHandleManager::ins->activeMouse) return false;
    if (UfoManager::ins != nullptr) UfoManager::ins->RandomBonus();
    bool firstTime = false;
    // The helicopters are collected into a list before the first is destroyed, so destroying them
    // does not disturb the walk through the scene. One first-time helicopter among them makes the
    // result true.
    for (UfoController* heli : AllInScene<UfoController>(world)) {
        firstTime = firstTime || heli->IsFirstTime();
        world.destroy(&heli->gameObject());
    }
    return firstTime;
}
