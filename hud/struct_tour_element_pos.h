#pragma once

#include <optional>

#include "engine/math.h"

namespace engine {
class RectTransform;
}

// One HUD element the tour points at.
struct STRUCT_tourElementPos {
    int id = 0;                         // not read
    engine::RectTransform* pos = nullptr;  // the element's rectangle; null for an empty anchor
    engine::Vec3 scale{1, 1, 1};        // half the spotlight's final scale on the element
    // A screen rectangle that stands for an element made at run time (a shop row's button).
    std::optional<engine::Rect> screenRect;
};
