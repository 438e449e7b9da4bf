#pragma once

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// A full-screen input blocker that switches itself off once the dark panel and the driver panel
// are both gone and more than `check` seconds of game time have passed since it was switched on.
class BlockerManager : public engine::Behaviour {
  public:
    engine::GameObject* darkPanel = nullptr;
    engine::GameObject* driverPack = nullptr;
    float timer = 0;   // game time of the last switch-on
    float check = 3;   // seconds

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    static bool Shown(const engine::GameObject* panel);
};
