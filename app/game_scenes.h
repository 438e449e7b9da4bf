#pragma once

#include "core/main_scene.h"

namespace engine {
class World;
}

// The one place where the program's scenes are registered with their build indices:
//   "mainScene" (1), the game; the program starts in it, since there is no splash scene yet;
//   "placeholder" (kPlaceholderIndex), the shell's own picture of shapes and a button, for
//   checking a machine's window and fonts without a game.
class GameScenes {
  public:
    static constexpr const char* kStartScene = MainScene::kName;
    static constexpr int kPlaceholderIndex = 100;

    static void registerAll(engine::World& world);
};
