/*
 * Maps points between world space and screen pixels for an orthographic view, and finds the camera
 * that supplies that view. A camera builds a fresh view from its object's position, its own size
 * and the current screen, and the view then does the arithmetic alone. The search walks active
 * objects depth first and carries two results by reference, the tagged camera and the first one
 * met.
 */
#include "engine/camera.h"

#include <typeinfo>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine {

namespace {

// Zero, negative and NaN extents become 1, so an empty screen or size is not used as a divisor.
float safeExtent(float value) {
    return value > 0 ? value : 1;
}

void findCameras(const GameObject& object, Camera*& tagged, Camera*& first) {
    // An inactive or destroyed object hides its whole subtree from the search.
    if (!object.activeSelf() || object.isDestroyed()) return;
    // Camera is final: an exact type test keeps this walk of the whole tree cheap.
    for (const auto& component : object.components()) {
        if (typeid(*component) != typeid(Camera)) continue;
        auto* camera = static_cast<Camera*>(component.get());
        if (!first) first = camera;
        if (!tagged && object.tag == "MainCamera") tagged = camera;
        // A second camera on the same object could change neither result.
        break;
    }
    for (const auto& child : object.children()) {
        // Only a tagged camera ends the walk; after a mere first one, a tagged one may still
        // follow.
        if (tagged) return;
        findCameras(*child, tagged, first);
    }
}

}  // namespace

float CameraView::aspect() const {
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    return screenSize.x / screenSize.y;
}

// In the default view, world (0, 5) gives nx 0.5 and ny 1, hence pixel (540, 0), the top centre; 1
// - ny turns the y axis downwards.
Vec3 CameraView::worldToScreen(Vec3 world) const {
    const float halfHeight = safeExtent(orthographicSize);
    const float halfWidth = halfHeight * aspect();
    const float width = safeExtent(screenSize.x), height = safeExtent(screenSize.y);
    const float nx = (world.x - position.x) / (2 * halfWidth) + 0.5f;
    const float ny = (world.y - position.y) / (2 * halfHeight) + 0.5f;
    return {nx * width, (1 - ny) * height, world.z - position.z};
}

Vec3 CameraView::screenToWorld(Vec3 screen) const {
    const float halfHeight = safeExtent(orthographicSize);
    const float halfWidth = halfHeight * aspect();
    const float width = safeExtent(screenSize.x), height = safeExtent(screenSize.y);
    // Undoes worldToScreen step by step: pixel (540, 0) in the default view leads back to world
    // (0, 5).
    return {position.x + (screen.x / width - 0.5f) * 2 * halfWidth,
            position.y + (0.5f - screen.y / height) * 2 * halfHeight, position.z + screen.z};
}

Rect CameraView::visibleWorldRect() const {
    const float halfHeight = safeExtent(orthographicSize);
    const float halfWidth = halfHeight * aspect();
    return {position.x - halfWidth, position.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Camera* Camera::main(World& world) {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (const auto& root : world.roots()) {
        if (tagged) break;
        findCameras(*root, tagged, first);
    }
    return tagged ? tagged : first;
}

CameraView Camera::mainView(World& world) {
    if (Camera* camera = main(world)) return camera->view();
    // Position and size keep their defaults, but the real screen size still applies.
    CameraView view;
    view.screenSize = Screen::of(world).size();
    return view;
}

CameraView Camera::view() const {
    CameraView view;
    view.position = gameObject().worldPosition();
    view.orthographicSize = orthographicSize;
    view.screenSize = Screen::of(world()).size();
    return view;
}

}  // namespace engine
