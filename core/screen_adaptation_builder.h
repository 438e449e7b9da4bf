#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

class OptimizationResolution;

// The main scene's screen adaptation: the widget anchors from "Layouts/screen" and the camera
// set-up, made after the board's camera and the HUD (whose safe-area panel the set-up reads).
class ScreenAdaptationBuilder {
  public:
    static constexpr const char* kAnchorsPath = "Layouts/screen";

    // boardHalfHeight: the board camera's half height for a 9 : 16 window with the safe-area
    // panel. The anchors are left out, logged, when the file is missing or malformed.
    static OptimizationResolution* Build(engine::World& world, float boardHalfHeight,
                                         engine::GameObject* hudCanvas);
};
