#pragma once

#include "app/placeholder_scene.h"

namespace engine {
class World;
}

// The one place where the program's scenes are registered with their build indices.
class GameScenes {
  public:
    // The scene the program starts in when the command line names none.
    static constexpr const char* kStartScene = PlaceholderScene::kName;

    static void registerAll(engine::World& world);
};
