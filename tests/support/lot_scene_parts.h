#pragma once

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Pieces that every board scene of the tests shares, whatever else it adds.

// The "Core" object with the store and the car and level tables; the caller adds the rest of its
// core managers to it. Call it while the world holds wakes, so that they all wake together.
engine::GameObject* CreateCoreObject(engine::World& world);
// The live parked cars under the parked-car parent.
std::vector<engine::GameObject*> LiveParkedCars();
// The live parked cars bound to a slot (by their drag component's origin slot), copies included.
std::vector<engine::GameObject*> ParkedCarsOn(int slot);
