/*
 * Turns a local rectangle into the world-space box used in contact tests, reading the object's
 * position and scale afresh on each call.
 */
#include "engine/box_collider.h"

#include <cmath>

#include "engine/game_object.h"

namespace engine {

ColliderShape BoxCollider::worldShape() const {
    const Vec3 position = gameObject().worldPosition();
    const Vec3 scale = gameObject().worldScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = {position.x + offset.x * scale.x, position.y + offset.y * scale.y};
    // The absolute value keeps half sizes from going negative under a mirrored scale: size 2 at
    // scale -3 gives 3.
    shape.halfSize = {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
    return shape;
}

}  // namespace engine
