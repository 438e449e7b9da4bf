/*
 * Converts between a scroll position from 0 to 1 and the place of the content rectangle. No
 * position is stored: it is measured from where the content lies in canvas units. Drags go through
 * the same setter as calls from code, so clamping, moving and notifying happen in one place.
 */
#include "engine/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {
// An axis hiding less than this does not scroll, which also keeps the divisions by the hidden size
// away from zero.
constexpr float minimumHidden = 0.001f;
}

RectTransform* ScrollRect::viewport() const {
    return gameObject().getComponent<RectTransform>();
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* view = viewport();
    RectTransform* moved = content.get();
    if (!view || !moved) return {0, 0};
    const Rect v = view->canvasRect();
    const Rect c = moved->canvasRect();
    // With a view from 0 of size 100 and content from -50 of size 300, 200 is hidden and the
    // result is 50 / 200 = 0.25.
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        const float hidden = contentSize - viewSize;
        if (hidden < minimumHidden) return 0.0f;
        return std::clamp((viewMin - contentMin) / hidden, 0.0f, 1.0f);
    };
    return {axis(v.x, v.width, c.x, c.width), axis(v.y, v.height, c.y, c.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    RectTransform* view = viewport();
    RectTransform* moved = content.get();
    if (!view || !moved) return;
    auto clamp01 = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    position = {clamp01(position.x), clamp01(position.y)};
    const Rect v = view->canvasRect();
    const Rect c = moved->canvasRect();
    Vec2 shift;  // canvas units, y up
    const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    // The inverse of the division in normalizedPosition(): the wanted content edge minus the
    // present one.
    if (hiddenX >= minimumHidden) shift.x = (v.x - position.x * hiddenX) - c.x;
    if (hiddenY >= minimumHidden) shift.y = (v.y - position.y * hiddenY) - c.y;
    // Without a real move the listeners stay unheard, so one that sets the same position again
    // does not loop.
    if (std::abs(shift.x) < 1e-4f && std::abs(shift.y) < 1e-4f) return;
    const float factor = moved->scaleFactor();
    const Vec2 screen = moved->screenPosition();
    // The factor turns canvas units into pixels; y is subtracted because screen y grows downwards.
    moved->setScreenPosition({screen.x + shift.x * factor, screen.y - shift.y * factor});
    const Vec2 now = normalizedPosition();
    world().guard(className(), [&] { onValueChanged.invoke(now); });
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::OnUiDrag(Vec2, Vec2 delta) {
    RectTransform* view = viewport();
    RectTransform* moved = content.get();
    if (!view || !moved) return;
    const float factor = moved->scaleFactor();
    const Rect v = view->canvasRect();
    const Rect c = moved->canvasRect();
    Vec2 position = normalizedPosition();
    // Content follows the finger: dragging right shows more of its left side, dragging down (screen
    // y grows) more of its top.
    const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    // Pixels become canvas units, then a fraction of the hidden part: 50 pixels at factor 2 with
    // 100 hidden change the position by 0.25.
    if (horizontal && hiddenX >= minimumHidden) position.x -= delta.x / factor / hiddenX;
    if (vertical && hiddenY >= minimumHidden) position.y += delta.y / factor / hiddenY;
    setNormalizedPosition(position);
}

}  // namespace engine
