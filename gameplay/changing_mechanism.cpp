/*
 * Swaps two parked cars by replacing them instead of moving them. SetCars fills the shared pending
 * pair; ChangeCarPosition then destroys both cars, rewrites the lot's book and spawns new cars
 * from the slot numbers and levels the pair still holds. ParkingLotManager does the booking and
 * the spawning, so its instance must exist when a swap runs.
 */
#include "gameplay/changing_mechanism.h"

#include <stdexcept>

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/returning_car_controller.h"

namespace {

// A car the swap owns until its flight lands: no drag, no rebind, no auto-merge.
void Hold(engine::GameObject& car) {
    if (auto* drag = car.getComponent<CarDrag>()) {
        drag->isDraggable = false;
        drag->isMerging = true;
    }
}

}  // namespace

void ChangingMechanism::Awake() {
    engine::claimSingleton(ins, this);
}

void ChangingMechanism::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ChangingMechanism::SetCars(engine::GameObject* firstCar, engine::GameObject* secondCar) {
    pair.Set(firstCar, secondCar);
}

void ChangingMechanism::ClearCars() {
    SetCars(nullptr, nullptr);
}

bool ChangingMechanism::ChangeCarPosition() {
    engine::GameObject* first = pair._firstCar.get();
    engine::GameObject* second = pair._secondCar.get();
    CarDrag* firstDrag = pair._firstCarDragComponent.get();
    CarDrag* secondDrag = pair._secondCarDragComponent.get();
    if (first == nullptr || second == nullptr || firstDrag == nullptr || secondDrag == nullptr) {
        // The dragged car goes back to its home slot before the throw, since nothing below runs
        // after it. The z passed is one less than the slot's, so -1 for a slot at 0.
        if (first != nullptr && firstDrag != nullptr)
            if (engine::GameObject* slot = firstDrag->HomeSlot())
                first->setWorldPosition(CarDrag::SlotPlacement(*slot, slot->worldPosition().z - 1));
        throw std::logic_error(kNotSetError);
    }
    // Both flags are read before anything changes, so a refused swap leaves the cars, the book and
    // the pair as they were. A car under Hold has its flag cleared and is refused here.
    if (!firstDrag->isDraggable || !secondDrag->isDraggable) return false;

    firstDrag->isDraggable = false;
    secondDrag->isDraggable = false;
    world().destroy(first);
    world().destroy(second);

    // With level 5 in first slot 2 and level 3 in second slot 7, both entries are freed, then 7 is
    // booked for level 5 and 2 for level 3.
    RemoveUsedSlotsFromParking();
    AddUsedSlotsFromParking();

    ParkingLotManager* lot = ParkingLotManager::ins;
    engine::GameObject* moved =
        lot->InstantiateCarInSlotByIndex(pair._secondSlotIndex, pair._firstCarIndex, false, false);
    if (auto* controller = moved->getComponent<ParkedCarController>())
        controller->PlayChangeSound();

    engine::GameObject* placeholder =
        lot->GetInstantiateCarInSlotByIndex(pair._firstSlotIndex, pair._secondCarIndex, true);
    Hold(*placeholder);
    secondPosition = placeholder->worldPosition();

    // Spawned in the second slot although its level is already booked in the first, so that its
    // own world position gives the flight its start.
    engine::GameObject* flying =
        lot->GetInstantiateCarInSlotByIndex(pair._secondSlotIndex, pair._secondCarIndex, false);
    Hold(*flying);
    auto* flight = flying->getComponent<ReturningCarController>();
    if (flight == nullptr) flight = flying->addComponent<ReturningCarController>();
    flight->StartRoutine(ReturningCarController::Move_Routine(
        flying->handle(), flying->worldPosition(), secondPosition, pair._firstSlotIndex));
    return true;
}

void ChangingMechanism::RemoveUsedSlotsFromParking() {
    ParkingLotManager::ins->RemoveUsedParkingLotIndex(pair._firstSlotIndex);
    ParkingLotManager::ins->RemoveUsedParkingLotIndex(pair._secondSlotIndex);
}

void ChangingMechanism::AddUsedSlotsFromParking() {
    ParkingLotManager* lot = ParkingLotManager::ins;
    lot->AddUsedParkingLotIndex(pair._secondSlotIndex, pair._firstCarIndex);
    lot->SetplateNumber(pair._secondSlotIndex, pair._firstCarIndex);
    lot->AddUsedParkingLotIndex(pair._firstSlotIndex, pair._secondCarIndex);
    lot->SetplateNumber(pair._firstSlotIndex, pair._secondCarIndex);
}
