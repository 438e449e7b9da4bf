#pragma once

#include "engine/collider.h"

namespace engine {

// A rectangle of `size` local units centred on the object's position plus `offset`.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size, Vec2 offset = {}) : size(size) { this->offset = offset; }

    Vec2 size{1, 1};

    ColliderShape worldShape() const override;
};

}  // namespace engine
