#pragma once

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

// The first component of type T in the world's tree, inactive objects included: how a scene's
// build finds the parts it made before they woke and set their instances.
template <class T>
T* FindInScene(World& world) {
    for (const auto& root : world.roots())
        if (T* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}

}  // namespace engine
