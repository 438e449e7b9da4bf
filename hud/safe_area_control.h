#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class RectTransform;
}

// Fits its panel to the screen's safe area once, when it wakes, and tells the camera set-up that
// the game has such a panel.
class SafeAreaControl : public engine::Behaviour {
  public:
    // False when the program starts; true from the first fitted panel on, across scene loads.
    static inline bool safeAreaActive = false;

    engine::RectTransform* _rectTransform = nullptr;  // its own, looked up when it wakes

    void Awake() override;

    // The safe area in screen pixels (top-left origin, y down, as engine::Screen gives it): the
    // panel's anchors become the area's corners as fractions of the screen, y up. An empty
    // screen leaves the anchors as they are but still counts as fitted.
    void RefreshPanel(engine::Rect safeArea);
};
