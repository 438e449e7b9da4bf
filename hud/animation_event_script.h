#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// Animation events of a page that hides its pictures while it plays and shows the one that was
// up before.
class animationEventScript : public engine::Behaviour {
  public:
    std::vector<engine::GameObject*> obj;
    engine::GameObject* activeOne = nullptr;

    // Remembers the last object of obj that is shown (keeps the earlier one when none is) and
    // switches every object of obj off.
    void CheckAtstart();
    // Switches the remembered object back on; nothing without one.
    void ActiveObject();
};
