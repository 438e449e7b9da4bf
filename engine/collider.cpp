/*
 * Tests world-space shapes against points and one another, and keeps the world's collider registry
 * in step with enabling and disabling. Circle distances are compared squared, which avoids square
 * roots.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_systems.h"
#include "engine/game_object.h"

namespace engine {

namespace {
long nextColliderId = 1;

float squared(float v) {
    return v * v;
}
}  // namespace

bool ColliderShape::contains(Vec2 point) const {
    if (kind == Kind::Circle)
        return squared(point.x - center.x) + squared(point.y - center.y) <= squared(radius);
    // Edges count as inside here, unlike in overlaps, so a point on the shared edge of two boxes
    // hits both.
    return std::abs(point.x - center.x) <= halfSize.x && std::abs(point.y - center.y) <= halfSize.y;
}

bool ColliderShape::overlaps(const ColliderShape& other) const {
    // Shapes that only touch along an edge are not in contact: slots laid edge to edge must not
    // trigger one another.
    if (kind == Kind::Box && other.kind == Kind::Box)
        return std::abs(center.x - other.center.x) < halfSize.x + other.halfSize.x &&
               std::abs(center.y - other.center.y) < halfSize.y + other.halfSize.y;
    // Radii 1 and 2 with centres 3 apart compare 9 < 9, which is no contact.
    if (kind == Kind::Circle && other.kind == Kind::Circle)
        return squared(center.x - other.center.x) + squared(center.y - other.center.y) <
               squared(radius + other.radius);
    // One shape of each kind remains, so the result is the same whichever of them is asked.
    const ColliderShape& box = kind == Kind::Box ? *this : other;
    const ColliderShape& circle = kind == Kind::Box ? other : *this;
    // Clamping the circle's centre to the box yields the box point nearest to it; a centre inside
    // the box is its own nearest point, at distance 0.
    const float nearestX =
        std::clamp(circle.center.x, box.center.x - box.halfSize.x, box.center.x + box.halfSize.x);
    const float nearestY =
        std::clamp(circle.center.y, box.center.y - box.halfSize.y, box.center.y + box.halfSize.y);
    return squared(circle.center.x - nearestX) + squared(circle.center.y - nearestY) <
           squared(circle.radius);
}

Collider::Collider() : id_(nextColliderId++) {}

void Collider::OnEnable() {
    EngineSystems::of(world()).colliders.add(this);
}

void Collider::OnDisable() {
    // Uses find, not of, so that disabling a collider does not create the systems.
    if (auto* systems = EngineSystems::find(world())) systems->colliders.remove(this);
}

}  // namespace engine
