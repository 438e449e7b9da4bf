#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class World;

// One UI element as the renderer and the raycast see it.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;  // the nearest canvas on or above the element
    Rect screenRect;           // pixels, top-left origin, y down
    float alpha = 1;           // product of the CanvasGroup alphas above
    bool interactable = true;
    bool blocksRaycasts = true;
    // Inside a scroll view the element can be hit only within the views above it (pixels).
    bool clipped = false;
    Rect clip;
};

// Walks the active UI trees of a world.
class UiTree {
  public:
    // Every active element with a RectTransform under a root canvas, back to front: canvases by
    // ascending sortingOrder (a nested canvas takes its own order), elements inside a canvas in
    // depth-first scene order. The renderer draws in this order.
    static std::vector<UiNode> collect(World& world);

    // The topmost raycast target containing the screen point, or null: an enabled Graphic with
    // raycastTarget, or an element with a control (Selectable, ScrollRect), whose CanvasGroups
    // all block raycasts. The part of an element outside its scroll views is not hit.
    static GameObject* raycast(World& world, Vec2 screen);

  private:
    struct Walker;
};

}  // namespace engine
