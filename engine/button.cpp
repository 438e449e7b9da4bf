/*
 * Runs click and press listeners through the world's guard, with pressed_ pairing each release
 * with an earlier press.
 */
#include "engine/button.h"

#include "engine/world.h"

namespace engine {

bool Button::click() {
    if (!isInteractable()) return false;
    world().guard(className(), [&] { onClick.invoke(); });
    return true;
}

bool Button::pointerDown() {
    if (!isInteractable()) return false;
    pressed_ = true;
    world().guard(className(), [&] { onPointerDown.invoke(); });
    return true;
}

void Button::pointerUp() {
    if (!pressed_) return;
    // Cleared before the listeners run, so a pointerUp called from one of them returns at once.
    pressed_ = false;
    world().guard(className(), [&] { onPointerUp.invoke(); });
}

}  // namespace engine
