#pragma once

#include "engine/layout_group.h"

namespace engine {

// Children in cells of cellSize, row by row from the upper-left corner: as many columns as fit
// in the width inside the padding (at least one), `spacing` between cells.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;

    // Columns the current width allows.
    int columnCount() const;

  protected:
    void layout(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
