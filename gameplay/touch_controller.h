#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

// The touch gate: every 2 s it re-opens the board's input when no window is open, and its
// AllPagesDeactive is the game-wide test that no window is open.
class TouchController : public engine::Behaviour {
  public:
    static inline TouchController* ins = nullptr;

    static constexpr double kGateInterval = 2;  // seconds of game time

    engine::GameObject* halfWindows = nullptr;       // parent of the half-screen windows
    engine::GameObject* completeWindows = nullptr;   // parent of the full-screen windows
    engine::GameObject* tutorialCanvas = nullptr;    // parent of the tour's pages
    engine::GameObject* handObject = nullptr;        // the tour's pointing hand, not a page
    engine::GameObject* speed2XAnimation = nullptr;  // the double-speed banner

    // The first instance wins; a later one switches off only its own component.
    void Awake() override;
    void OnDestroy() override;
    // Starts the gate; it runs for the life of the scene.
    void Start() override;
    std::string className() const override { return "TouchController"; }

    // False while a direct child of halfWindows or completeWindows, or a direct child of
    // tutorialCanvas other than handObject, is active in the hierarchy; otherwise true, except
    // that a set speed2XAnimation that is active itself gives false. Any exception gives true.
    bool AllPagesDeactive() const;

    // Waits 2 s; then, when no page is open, opens the board input and unlocks the game's UI
    // (errors of those calls are swallowed); then starts itself again.
    engine::Routine ActiveTouch();
};
