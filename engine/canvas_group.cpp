/*
 * Folds the group settings on an object and its ancestors into one state, starting from neutral
 * values.
 */
#include "engine/canvas_group.h"

#include "engine/game_object.h"

namespace engine {

CanvasGroup::State CanvasGroup::stateOf(const GameObject& object) {
    State state;
    for (const GameObject* at = &object; at; at = at->parent()) {
        for (auto* group : at->getComponents<CanvasGroup>()) {
            // Alpha 0.5 on both a parent and its child gives 0.25.
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
    return state;
}

}  // namespace engine
