/*
 * Tells whether a canvas tops its UI tree and how many pixels its unit takes on the current
 * screen.
 */
#include "engine/canvas.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas's own RectTransform does not count.
    for (GameObject* object = gameObject().parent(); object; object = object->parent())
        if (object->getComponent<RectTransform>() || object->getComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    return scaler.scaleFactor(Screen::of(world()).size());
}

}  // namespace engine
