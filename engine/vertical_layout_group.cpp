/*
 * Stacks the children downward with a running y offset, then can fit the container's height to
 * them.
 */
#include "engine/vertical_layout_group.h"

#include "engine/rect_transform.h"

namespace engine {

void VerticalLayoutGroup::layout(RectTransform&, const std::vector<RectTransform*>& children) {
    float y = padding.top;
    for (RectTransform* child : children) {
        const Vec2 size = child->size();
        place(*child, padding.left, y, size);
        y += size.y + spacing;
    }
    if (fitContentSize) {
        // Takes off the spacing after the last child: heights 10 and 20 with spacing 5 give 35.
        const float used = children.empty() ? 0 : y - spacing - padding.top;
        fitSize(1, padding.top + used + padding.bottom);
    }
}

}  // namespace engine
