/*
 * Decides whether a control reacts to the player: its own state comes first, then its canvas
 * groups.
 */
#include "engine/selectable.h"

#include "engine/canvas_group.h"
#include "engine/game_object.h"

namespace engine {

bool Selectable::isInteractable() const {
    if (!interactable || isDestroyed() || !gameObject().activeInHierarchy()) return false;
    return CanvasGroup::stateOf(gameObject()).interactable;
}

}  // namespace engine
