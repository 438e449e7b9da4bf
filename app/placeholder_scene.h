#pragma once

#include "engine/math.h"

namespace engine {
class World;
}

// A stand-in scene until the game's own scenes are registered: a few coloured shapes with labels
// on the board, the title "Drovalen" and a button that counts its clicks in the title.
class PlaceholderScene {
  public:
    static constexpr const char* kName = "placeholder";
    static constexpr const char* kTitle = "Drovalen";
    // The red box on the board: centre in world units and fill colour.
    static constexpr engine::Vec3 kBoxPosition{-1.5f, 2.0f, 0};
    static constexpr engine::Color kBoxColor{0.86f, 0.20f, 0.20f, 1};
    static constexpr engine::Color kButtonColor{0.18f, 0.45f, 0.85f, 1};

    static void build(engine::World& world);
};
