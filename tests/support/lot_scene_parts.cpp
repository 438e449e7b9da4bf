/*
 * Builds the core object of a board scene and lists the cars parked in it; the list for one slot
 * is a filter over the full one.
 */
#include "tests/support/lot_scene_parts.h"

#include "core/car_repository.h"
#include "core/level_repository.h"
#include "core/parents_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "gameplay/car_drag.h"

engine::GameObject* CreateCoreObject(engine::World& world) {
    engine::GameObject* core = world.createObject("Core");
    core->addComponent<UplayerPrefs>();
    core->addComponent<CarRepository>();
    core->addComponent<LevelRepository>();
    return core;
}

std::vector<engine::GameObject*> LiveParkedCars() {
    std::vector<engine::GameObject*> cars;
    // Destroyed cars can still be among the children. The plain pointers own nothing, so take a
    // new list after stepping the world.
    for (const auto& car : ParentsRepository::ins->instantiatedCarsInParking->children())
        if (!car->isDestroyed()) cars.push_back(car.get());
    return cars;
}

std::vector<engine::GameObject*> ParkedCarsOn(int slot) {
    std::vector<engine::GameObject*> cars;
    for (engine::GameObject* car : LiveParkedCars()) {
        const auto* drag = car->getComponent<CarDrag>();
        // A car without the drag component has no slot to compare.
        if (drag != nullptr && drag->OriginSlotIndex() == slot) cars.push_back(car);
    }
    return cars;
}
