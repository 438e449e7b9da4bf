/*
 * Takes a snapshot of two cars for a merge or swap: handles to the objects and their drag
 * components, plus levels and origin slots as plain numbers that later moves of the cars do not
 * change.
 */
#include "gameplay/car_pair.h"

#include "engine/game_object.h"
#include "gameplay/car_drag.h"

void CarPair::Set(engine::GameObject* firstCar, engine::GameObject* secondCar) {
    CarDrag* first = firstCar != nullptr ? firstCar->getComponent<CarDrag>() : nullptr;
    CarDrag* second = secondCar != nullptr ? secondCar->getComponent<CarDrag>() : nullptr;
    _firstCar = firstCar != nullptr ? firstCar->handle() : engine::Handle<engine::GameObject>();
    _secondCar = secondCar != nullptr ? secondCar->handle() : engine::Handle<engine::GameObject>();
    _firstCarDragComponent = engine::handleOf(first);
    _secondCarDragComponent = engine::handleOf(second);
    _firstCarIndex = first != nullptr ? first->carIndex : 0;
    _secondCarIndex = second != nullptr ? second->carIndex : 0;
    // -1 also results for a car whose origin slot is missing.
    _firstSlotIndex = first != nullptr ? first->OriginSlotIndex() : -1;
    _secondSlotIndex = second != nullptr ? second->OriginSlotIndex() : -1;
}
