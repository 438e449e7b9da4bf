/*
 * Places children in a row by a running x, keeping their own sizes.
 */
#include "engine/horizontal_layout_group.h"

#include "engine/rect_transform.h"

namespace engine {

void HorizontalLayoutGroup::layout(RectTransform&, const std::vector<RectTransform*>& children) {
    float x = padding.left;
    for (RectTransform* child : children) {
        const Vec2 size = child->size();
        place(*child, x, padding.top, size);
        x += size.x + spacing;
    }
    if (fitContentSize) {
        // Drops the spacing added after the last child; without children there is none to drop.
        const float used = children.empty() ? 0 : x - spacing - padding.left;
        fitSize(0, padding.left + used + padding.right);
    }
}

}  // namespace engine
