#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class World;

// An orthographic view: `orthographicSize` world units from the centre to the top edge, the width
// following the screen's aspect. Screen points are pixels from the top-left, y down; their z is
// the depth in front of the camera (world z minus camera z).
struct CameraView {
    Vec3 position{0, 0, -10};
    float orthographicSize = 5;
    Vec2 screenSize{1080, 1920};

    float aspect() const;  // width / height; 1 for an empty screen
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    // World-space rectangle the view shows (x, y lower-left).
    Rect visibleWorldRect() const;
};

// The camera component: its object's world position is the view's centre. The screen size comes
// from Screen::of(world).
class Camera final : public Component {
  public:
    float orthographicSize = 5;

    // The main camera: the first camera in the active tree whose object is tagged "MainCamera",
    // else the first active camera; null when there is none.
    static Camera* main(World& world);
    // The main camera's view, or the default view (size 5 at (0, 0, -10)) when there is no camera.
    static CameraView mainView(World& world);

    CameraView view() const;
    float aspect() const { return view().aspect(); }
    Vec3 worldToScreen(Vec3 world) const { return view().worldToScreen(world); }
    Vec3 screenToWorld(Vec3 screen) const { return view().screenToWorld(screen); }
};

}  // namespace engine
