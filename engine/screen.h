#pragma once

#include <optional>

#include "engine/math.h"

namespace engine {

class World;

// The window or device screen of one world, in pixels. Screen space everywhere in the engine
// (pointer, camera, UI screen rects, the safe area) has its origin at the top-left corner with y
// growing downwards; a Rect in screen space has x, y at its top-left corner.
class Screen {
  public:
    // The world's screen, created on first use at 1080 x 1920 (portrait).
    static Screen& of(World& world);

    int width = 1080;
    int height = 1920;
    Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

    // The part of the screen that no notch or rounded corner covers. The full screen unless set.
    Rect safeArea() const;
    void setSafeArea(Rect area) { safeArea_ = area; }
    void clearSafeArea() { safeArea_.reset(); }

  private:
    std::optional<Rect> safeArea_;
};

}  // namespace engine
