#pragma once

#include "engine/handle.h"

namespace engine {
class GameObject;
}
class CarDrag;

// Two parked cars handed to a merge or a swap: the dragged car first, the target second, with the
// levels and origin slots they had when the pair was set. A null car leaves its side empty (no
// handles, level 0, slot -1).
struct CarPair {
    engine::Handle<engine::GameObject> _firstCar;
    engine::Handle<engine::GameObject> _secondCar;
    engine::Handle<CarDrag> _firstCarDragComponent;
    engine::Handle<CarDrag> _secondCarDragComponent;
    int _firstSlotIndex = -1;  // slot numbers of the cars' origin slots
    int _secondSlotIndex = -1;
    int _firstCarIndex = 0;  // car levels
    int _secondCarIndex = 0;

    void Set(engine::GameObject* firstCar, engine::GameObject* secondCar);
};
