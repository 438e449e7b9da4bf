/*
 * Start measures the canvas once and places the dark panels by whichever base size it matches.
 * Width is tested first, so a canvas of 1600 x 2560 takes the first branch and its side panels
 * stay as they are.
 */
#include "hud/size_manager.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace {

void Place(engine::RectTransform* panel, engine::Vec2 size, engine::Vec2 position) {
    if (panel == nullptr) return;
    panel->sizeDelta = size;
    panel->anchoredPosition = position;
}

void Resize(engine::RectTransform* panel, engine::Vec2 size) {
    if (panel != nullptr) panel->sizeDelta = size;
}

}  // namespace

bool SizeManager::SameSize(float a, float b) {
    return std::fabs(a - b) < 2;
}

void SizeManager::Start() {
    if (parentCanves == nullptr) return;
    const auto* canvasRect = parentCanves->getComponent<engine::RectTransform>();
    if (canvasRect == nullptr) return;
    const engine::Vec2 size = canvasRect->size();
    const float w = size.x;
    const float h = size.y;
    if (SameSize(w, baseWidth)) {
        // A canvas 2000 high gives b = (2000 - 400) / 2 = 800, with offsets of -400 and 400: half
        // a panel, inwards from its edge.
        const float b = (h - kOpening) / 2;
        Place(topDark, {baseWidth, b}, {0, -b / 2});
        Place(bottomDark, {baseWidth, b}, {0, b / 2});
    } else if (SameSize(h, baseHeight)) {
        const float topAndBottom = (baseHeight - kOpening) / 2;  // 1080
        Resize(topDark, {w, topAndBottom});
        Resize(bottomDark, {w, topAndBottom});
        // A canvas 2000 wide gives side panels of 800, only as high as the opening, because the
        // top and bottom ones span the full width.
        const float a = (w - kOpening) / 2;
        Place(rightDark, {a, kOpening}, {-a / 2, 0});
        Place(leftDark, {a, kOpening}, {a / 2, 0});
    }
}
