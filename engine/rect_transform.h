#pragma once

#include <array>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, laid out in its parent's rectangle as in common UI toolkits.
// Units are canvas units (screen pixels divided by the root canvas's scale factor), y up.
//   anchorMin/anchorMax  fractions of the parent rectangle (0,0 lower-left .. 1,1 upper-right)
//   sizeDelta            size added to the distance between the anchors
//   pivot                the point of the own rectangle (fractions) that anchoredPosition places
//   anchoredPosition     pivot offset from the anchors' reference point
// The parent rectangle is that of the nearest ancestor with a RectTransform; a root canvas (a
// Canvas with no RectTransform above it), or an element with no UI parent at all, spans the whole
// screen. The object's transform.localScale (x, y) scales the element around its pivot, children
// included; rotation is left to the renderer and ignored here.
class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    // Anchors 0..1, no size delta, no offset: the element covers its parent.
    void stretchToParent();

    // The own rectangle relative to the pivot, unscaled (x, y lower-left).
    Rect rect() const;
    Vec2 size() const;
    // The rectangle in root-canvas units, origin at the canvas's lower-left corner, y up, scaled.
    Rect canvasRect() const;
    // The rectangle on the screen: pixels, x, y at the top-left corner, y down.
    Rect screenRect() const;
    // Screen-pixel corners in the order lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> worldCorners() const;
    bool containsScreenPoint(Vec2 screen) const;

    // The pivot on the screen (pixels, y down); setting it moves anchoredPosition.
    Vec2 screenPosition() const;
    void setScreenPosition(Vec2 screen);

    // The nearest ancestor's RectTransform, or null when this element's parent is the screen.
    RectTransform* parentRect() const;
    // The root canvas above (or on) this element; null when there is none.
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (the root canvas's scale factor; 1 without a canvas).
    float scaleFactor() const;

  private:
    friend class UiTree;  // lays out whole trees top-down with the parts below
    // Maps own local coordinates (relative to the pivot) to root-canvas coordinates.
    struct Mapping {
        Vec2 offset;
        Vec2 scale{1, 1};
        Vec2 apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    };
    struct Resolved {
        Rect rect;        // own rectangle relative to the pivot
        Mapping mapping;  // own local coordinates to root-canvas coordinates
    };
    Resolved resolve() const;
    // The root canvas's resolution on a screen of `canvasUnits`.
    Resolved resolveRoot(Vec2 canvasUnits) const;
    // This element inside a resolved parent rectangle.
    Resolved resolveIn(const Resolved& parent) const;
    static Rect screenRectOf(const Resolved& resolved, float scaleFactor, float screenHeight);
    bool isScreenRoot() const;
    Vec2 screenSizeInCanvasUnits() const;
};

}  // namespace engine
