#pragma once

#include "engine/canvas_scaler.h"
#include "engine/component.h"

namespace engine {

// The root of a UI tree drawn over the board, covering the screen. Canvases draw in ascending
// sortingOrder (higher on top); inside a canvas, elements draw in scene-tree order, later on top.
// A Canvas below another UI element is a nested canvas: it keeps its parent's layout and only
// sets the sorting order of its subtree. The object should also carry a RectTransform.
class Canvas final : public Component {
  public:
    int sortingOrder = 0;
    CanvasScaler scaler;

    // True when no ancestor has a RectTransform or a Canvas.
    bool isRootCanvas() const;
    // Screen pixels per canvas unit for the world's current screen.
    float scaleFactor() const;
};

}  // namespace engine
