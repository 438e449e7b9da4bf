#pragma once

#include "engine/selectable.h"
#include "engine/ui_event.h"

namespace engine {

// A horizontal slider from minValue (left) to maxValue (right). Pressing or dragging on it sets
// the value from the pointer's position across its rectangle.
class Slider : public Selectable {
  public:
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A range with max below min is swapped; the value is clamped into the new range.
    void setRange(float min, float max);
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers; NaN counts as the minimum); notifies the
    // listeners when the stored value changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // (value - min) / (max - min); 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    bool takesDrags() const override { return true; }
    bool dragsImmediately() const override { return true; }
    void OnUiPress(Vec2 screen) override;
    void OnUiDrag(Vec2 screen, Vec2 delta) override;

  private:
    float clampValue(float value) const;
    void setFromScreen(Vec2 screen);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace engine
