#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

// The world-space shape of a collider this frame: an axis-aligned box or a circle.
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfSize;     // Box
    float radius = 0;  // Circle

    bool contains(Vec2 point) const;
    bool overlaps(const ColliderShape& other) const;
};

// A 2D collider on a scene object: the target of touches and of point queries, and, with
// isTrigger, a trigger area that reports contact to TriggerHandler behaviours. The shape follows
// the object's world position and world scale; rotation is not applied (shapes stay axis-aligned).
// A collider takes part only while it is enabled (setEnabled) and its object is active in the
// hierarchy. Being active also installs the engine's input and trigger systems in the world.
class Collider : public Behaviour {
  public:
    Collider();

    bool isTrigger = false;
    Vec2 offset;  // in the object's local units

    bool isActive() const { return isActiveAndEnabled() && !isDestroyed(); }
    virtual ColliderShape worldShape() const = 0;
    bool overlapPoint(Vec2 worldPoint) const { return worldShape().contains(worldPoint); }
    // Unique for the process; trigger contacts are keyed by it, never by address.
    long id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    long id_;
};

}  // namespace engine
