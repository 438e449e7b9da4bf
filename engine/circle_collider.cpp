/*
 * Turns a local circle into a world-space one that stays round under uneven scaling.
 */
#include "engine/circle_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace engine {

ColliderShape CircleCollider::worldShape() const {
    const Vec3 position = gameObject().worldPosition();
    const Vec3 scale = gameObject().worldScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = {position.x + offset.x * scale.x, position.y + offset.y * scale.y};
    // Radius 0.5 at scale (-2, 3) gives 1.5; the absolute values make mirrored axes count by their
    // size.
    shape.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    return shape;
}

}  // namespace engine
