/*
 * Places children in a grid whose column count follows from the current width, then optionally
 * fits the height to the rows used.
 */
#include "engine/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace engine {

int GridLayoutGroup::columnCount() const {
    auto* self = gameObject().getComponent<RectTransform>();
    const float stride = cellSize.x + spacing.x;
    // Without a rect or a positive stride there is nothing to divide by, so one column is used.
    if (!self || stride <= 0) return 1;
    const float width = self->size().x - padding.left - padding.right;
    // The last column needs no spacing after it; the small slack absorbs float rounding.
    const int columns = static_cast<int>(std::floor((width + spacing.x) / stride + 1e-4f));
    // A width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    return std::max(1, columns);
}

void GridLayoutGroup::layout(RectTransform&, const std::vector<RectTransform*>& children) {
    const int columns = columnCount();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        place(*children[i], padding.left + column * (cellSize.x + spacing.x),
              padding.top + row * (cellSize.y + spacing.y), cellSize);
    }
    if (fitContentSize) {
        // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        const int rows = static_cast<int>((children.size() + columns - 1) / columns);
        const float used = rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y;
        fitSize(1, padding.top + used + padding.bottom);
    }
}

}  // namespace engine
