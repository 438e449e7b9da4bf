#pragma once

#include <string_view>

namespace engine {
class World;
}

// Debug lines of hooks that run on every frame, lap or merge: each line (caller and text) is
// written through HDebug once in each scene the world loads, so that the log stays readable.
class SceneLog {
  public:
    static void Once(engine::World& world, std::string_view caller, std::string_view text);
};
