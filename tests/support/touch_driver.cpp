/*
 * Turns gestures into calls on the world's Input, each followed by a stepped frame. Objects and
 * world points are projected to the screen first, so presses end in pressScreen and drags in
 * dragToScreen. pointer_ carries the last pressed or dragged position between calls, and release
 * lifts there, so press before dragging or releasing.
 */
#include "tests/support/touch_driver.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

using engine::Vec2;

Vec2 TouchDriver::toScreen(Vec2 worldPoint) const {
    return engine::Camera::mainView(world_).worldToScreen({worldPoint.x, worldPoint.y, 0}).xy();
}

void TouchDriver::frame() {
    world_.step(frame_);
}

void TouchDriver::press(const engine::GameObject& object) {
    press(object.worldPosition().xy());
}

void TouchDriver::press(Vec2 worldPoint) {
    pressScreen(toScreen(worldPoint));
}

void TouchDriver::pressScreen(Vec2 screen) {
    pointer_ = screen;
    engine::Input::of(world_).pointerDown(screen);
    frame();
}

void TouchDriver::dragTo(Vec2 worldPoint, int frames) {
    dragToScreen(toScreen(worldPoint), frames);
}

void TouchDriver::dragToScreen(Vec2 screen, int frames) {
    // A count of zero or less would skip the loop and leave the pointer where it was; one frame
    // jumps straight to the target.
    frames = std::max(1, frames);
    // Kept apart because pointer_ changes in the loop: from x 0 to 100 in 4 frames gives 25, 50,
    // 75, 100.
    const Vec2 from = pointer_;
    for (int i = 1; i <= frames; ++i) {
        pointer_ = from + (screen - from) * (static_cast<float>(i) / frames);
        engine::Input::of(world_).pointerMove(pointer_);
        frame();
    }
}

void TouchDriver::hold(int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

void TouchDriver::release() {
    engine::Input::of(world_).pointerUp(pointer_);
    frame();
}

void TouchDriver::tap(const engine::GameObject& object) {
    press(object);
    release();
}

void TouchDriver::tapScreen(Vec2 screen) {
    pressScreen(screen);
    release();
}

void TouchDriver::clickRect(const engine::RectTransform& rect) {
    const engine::Rect area = rect.screenRect();
    tapScreen({area.x + area.width / 2, area.y + area.height / 2});
}

void TouchDriver::clickButton(engine::Button& button) {
    if (auto* rect = button.gameObject().getComponent<engine::RectTransform>()) {
        clickRect(*rect);
        return;
    }
    button.click();
    frame();
}

void TouchDriver::backKey() {
    engine::Input::of(world_).pressBackKey();
    frame();
}
