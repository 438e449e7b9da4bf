/*
 * Waking reads the screen's safe area and sets the panel's anchors from it; nothing here refits
 * the panel later unless RefreshPanel is called again.
 */
#include "hud/safe_area_control.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"

void SafeAreaControl::Awake() {
    _rectTransform = gameObject().getComponent<engine::RectTransform>();
    RefreshPanel(engine::Screen::of(world()).safeArea());
}

void SafeAreaControl::RefreshPanel(engine::Rect safeArea) {
    const engine::Screen& screen = engine::Screen::of(world());
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    // On a 1000 x 2000 screen, an area with y 100 and height 1850 gives bottom 50, so the anchors
    // run from 0.025 to 0.95 in height.
    if (_rectTransform != nullptr && w > 0 && h > 0) {
        // Anchors count from the lower-left corner; the screen's rows from the top.
        const float bottom = h - (safeArea.y + safeArea.height);
        _rectTransform->anchorMin = {safeArea.x / w, bottom / h};
        _rectTransform->anchorMax = {(safeArea.x + safeArea.width) / w,
                                     (bottom + safeArea.height) / h};
    }
    safeAreaActive = true;
}
