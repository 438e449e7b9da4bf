#pragma once

#include <utility>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

// Calls `call` with each component of the object that is a `Handler`, in component order, each
// under the world's guard with the component's class name. Destroyed components and behaviours
// that are not active and enabled are passed over.
template <class Handler, class F>
void deliverToHandlers(World& world, GameObject& object, F&& call) {
    // A copy: a handler may add components to the object.
    const auto components = object.components();
    for (const auto& component : components) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (!handler || component->isDestroyed()) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            behaviour && !behaviour->isActiveAndEnabled())
            continue;
        world.guard(component->className(), [&] { call(*handler); });
    }
}

}  // namespace engine
