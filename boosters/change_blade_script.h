#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The helicopter's turning rotor: its children are the rotor's frames, one shown at a time, the
// next one each time the game manager's blade interval has passed.
class ChangeBladeScript : public engine::Behaviour {
  public:
    static constexpr float kDefaultInterval = 0.01f;  // seconds, without a game manager

    std::vector<engine::GameObject*> blades;
    int curIndex = 0;
    // Seconds gathered since the last frame change.
    float startTime = 0;

    // The frames: every child, all hidden but one chosen at random.
    void Start() override;
    // Starts from the game clock, so the first change comes at once.
    void OnEnable() override;
    void Update() override;
    std::string className() const override { return "ChangeBladeScript"; }
};
