#pragma once

namespace engine {

// Mixin for behaviours that take touches on their object's collider. The pointer's position is
// read from Input::of(world()). Order for one touch: OnPointerPress in the frame of the press;
// OnPointerDrag in every later frame while the pointer is held (moved or not); at the release
// OnPointerTap first, when the pointer is released over the same object it pressed, then
// OnPointerRelease. Drag, tap and release go to the pressed object even when the pointer has left
// it. Only behaviours that are active and enabled receive them.
class TouchHandler {
  public:
    virtual ~TouchHandler() = default;
    virtual void OnPointerPress() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerTap() {}
    virtual void OnPointerRelease() {}
};

}  // namespace engine
