/*
 * Computes the world rectangle a sprite covers, with x and y at its lowest corner.
 */
#include "engine/sprite_renderer.h"

#include <cmath>

#include "engine/game_object.h"

namespace engine {

Rect SpriteRenderer::bounds() const {
    const Vec3 position = gameObject().worldPosition();
    const Vec3 scale = gameObject().worldScale();
    // A negative scale still gives a positive width: 2 times -3 becomes 6.
    const float width = std::abs(size.x * scale.x);
    const float height = std::abs(size.y * scale.y);
    return {position.x - width / 2, position.y - height / 2, width, height};
}

}  // namespace engine
