#pragma once

namespace engine {
class GameObject;
class SceneManager;
class World;
}  // namespace engine

class SplashManager;

// The splash scene "splashScene" (build index 0): the store, the parts that outlive the scene,
// and the splash page whose manager loads "mainScene". The main scene shows the same page as its
// loading overlay.
class SplashScene {
  public:
    static constexpr const char* kName = "splashScene";
    static constexpr int kBuildIndex = 0;

    static void build(engine::World& world);
    static void registerIn(engine::SceneManager& scenes);

    // The loading overlay over everything on the main scene's HUD canvas, and the links of the
    // parts that wait for its page to go. The overlay starts the music instead of the scene.
    static SplashManager* BuildOverlay(engine::World& world, engine::GameObject* hudCanvas);

  private:
    static SplashManager* BuildPage(engine::World& world, engine::GameObject* parent,
                                    bool external);
};
