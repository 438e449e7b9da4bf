#pragma once

namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The main game's scene "mainScene" (build index 1): the core managers, the game manager, then
// the board part and the HUD part, all built from the layout data.
class MainScene {
  public:
    static constexpr const char* kName = "mainScene";
    static constexpr int kBuildIndex = 1;

    static void build(engine::World& world);
    static void registerIn(engine::SceneManager& scenes);
};
