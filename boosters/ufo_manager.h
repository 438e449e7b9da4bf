#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The helicopter bonus: a helicopter that crosses the screen and, when tapped, offers five-fold
// earnings or four cars.
class UfoManager : public engine::Behaviour {
  public:
    static inline UfoManager* ins = nullptr;

    // The drawn bonus, 1 to 9: 1 to 5 five-fold earnings, 6 to 9 four cars; 0 before a draw.
    int bonus = 0;
    // Helicopter windows shown.
    int shownWindows = 0;
    // Template of the flying helicopter and the scene parent it is made under.
    std::string helicopterTemplate;
    engine::GameObject* helicopterParent = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Draws the bonus and opens the helicopter window for it.
    void RandomBonus();
    // Grants the drawn bonus without payment and closes the window.
    void FreeButton();
    // The tour's first helicopter, in the main game only.
    void StartGenerateHelicopter();
    void CounterShowingWindow() { ++shownWindows; }
};
