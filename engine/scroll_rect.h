#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui_event.h"
#include "engine/ui_pointer_handler.h"

namespace engine {

class RectTransform;

// A scroll view: `content` (a child RectTransform, usually taller or wider than the view) moves
// inside this object's rectangle, the viewport. normalizedPosition is (0..1, 0..1): x 0 shows
// the content's left edge, y 1 its top edge, y 0 its bottom edge. Dragging scrolls and clamps at
// the edges; onValueChanged hears the new normalized position after each change.
class ScrollRect : public Component, public UiPointerHandler {
  public:
    Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    UiEvent<Vec2> onValueChanged;

    // Per axis: the fraction of the hidden part of the content that lies beyond the view's
    // lower-left side; 0 on an axis where the content does not exceed the view.
    Vec2 normalizedPosition() const;
    // Clamped to 0..1; moves the content and notifies when it moved.
    void setNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);

    bool takesDrags() const override { return true; }
    void OnUiDrag(Vec2 screen, Vec2 delta) override;

  private:
    RectTransform* viewport() const;
};

}  // namespace engine
