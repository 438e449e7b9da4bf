/*
 * Keeps a value within a range and turns pointer positions into values. Presses, drags, range
 * changes and normalized values all reach setValue(), which clamps, stores and then notifies.
 */
#include "engine/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

float Slider::clampValue(float value) const {
    // NaN has no order, so clamping could not bring it into the range.
    if (std::isnan(value)) return min_;
    float clamped = std::clamp(value, min_, max_);
    if (wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::setRange(float min, float max) {
    // std::clamp needs its lower bound not above the upper one.
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    setValue(value_);
}

void Slider::setValue(float value) {
    const float clamped = clampValue(value);
    if (clamped == value_) return;
    // Stored before the listeners run, so they read the new value, and setting it again from a
    // listener ends at the test above.
    value_ = clamped;
    world().guard(className(), [&] { onValueChanged.invoke(clamped); });
}

void Slider::setValueWithoutNotify(float value) {
    value_ = clampValue(value);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float normalized) {
    if (std::isnan(normalized)) normalized = 0;
    setValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::setFromScreen(Vec2 screen) {
    if (!isInteractable()) return;
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->screenRect();
    if (area.width <= 0) return;
    // A pointer at 150 on a rectangle from 100 of width 200 gives 0.25; positions beyond the ends
    // are clamped.
    setNormalizedValue((screen.x - area.x) / area.width);
}

void Slider::OnUiPress(Vec2 screen) {
    setFromScreen(screen);
}

void Slider::OnUiDrag(Vec2 screen, Vec2) {
    setFromScreen(screen);
}

}  // namespace engine
