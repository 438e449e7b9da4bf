#pragma once

#include "engine/collider.h"

namespace engine {

// A circle of `radius` local units around the object's position plus `offset`; with an uneven
// world scale the larger of the two axes scales the radius.
class CircleCollider : public Collider {
  public:
    CircleCollider() = default;
    explicit CircleCollider(float radius, Vec2 offset = {}) : radius(radius) {
        this->offset = offset;
    }

    float radius = 0.5f;

    ColliderShape worldShape() const override;
};

}  // namespace engine
