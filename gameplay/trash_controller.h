#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The trash bin, shown while a car is dragged; a car dropped on it is sold.
class TrashController : public engine::Behaviour {
  public:
    static inline TrashController* ins = nullptr;

    engine::GameObject* trash = nullptr;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "TrashController"; }

    // Called every frame of a drag.
    void ShowTrashBin();
    // Called by the game manager in each frame in which the primary pointer goes up.
    void HideTrashBin();
};
