#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the RectTransforms of the active direct children of its object, starting at the
// upper-left corner inside `padding`. Children keep their size (the grid gives them cellSize)
// and are anchored at the parent's upper-left corner. Runs once a frame after Update while
// active and enabled, or at once with layoutNow(). With fitContentSize the group's own
// rectangle grows or shrinks along its layout axis to hold its children (what a scroll view's
// content needs).
class LayoutGroup : public Behaviour {
  public:
    RectOffset padding;
    bool fitContentSize = false;

    void layoutNow();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The children that take part, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;
    // Places `child` with its top-left corner at (x, y) below and right of the parent's top-left
    // corner, in canvas units, with the given size.
    static void place(RectTransform& child, float x, float y, Vec2 size);
    // Sets the own size along one axis (0 x, 1 y) to `extent`, keeping the anchors.
    void fitSize(int axis, float extent);
    virtual void layout(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
};

}  // namespace engine
