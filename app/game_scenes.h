#pragma once

#include "core/main_scene.h"
#include "core/splash_scene.h"

namespace engine {
class World;
}

// The one place where the program's scenes are registered with their build indices:
//   "splashScene" (0), where the program starts: the network probe, the login and the settings
//   behind a loading bar, then
//   "mainScene" (1), the game, under its loading overlay (started on its own with --scene it is
//   playable at once);
//   "placeholder" (kPlaceholderIndex), the shell's own picture of shapes and a button, for
//   checking a machine's window and fonts without a game.
class GameScenes {
  public:
    static constexpr const char* kStartScene = SplashScene::kName;
    static constexpr int kPlaceholderIndex = 100;

    static void registerAll(engine::World& world);
};
