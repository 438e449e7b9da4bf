#pragma once

#include "engine/math.h"

namespace engine {

// What a UI control (button, toggle, slider, input field, scroll view) does with the pointer.
// Input finds the topmost UI raycast target under a press and looks up from it for the nearest
// control that takes clicks and the nearest that takes drags. A click comes at the release when
// the pointer is still over the pressed control and no drag took the touch over; a drag control
// takes the touch once the pointer has moved more than Input::dragThresholdPixels (at once when
// dragsImmediately). Positions are screen pixels (top-left origin, y down).
class UiPointerHandler {
  public:
    virtual ~UiPointerHandler() = default;
    virtual bool takesClicks() const { return false; }
    virtual bool takesDrags() const { return false; }
    virtual bool dragsImmediately() const { return false; }
    virtual void OnUiPress(Vec2 /*screen*/) {}
    virtual void OnUiDrag(Vec2 /*screen*/, Vec2 /*delta*/) {}
    virtual void OnUiRelease(Vec2 /*screen*/) {}
    virtual void OnUiClick() {}
};

}  // namespace engine
