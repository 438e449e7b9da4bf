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
    // What the splash scene makes before the first scene and keeps across scene loads: the game
    // server's client, whose account bootstrap starts the tour. Until there is a splash scene
    // the programs call this before they load the start scene.
    static void MakeServerClient(engine::World& world);
};
