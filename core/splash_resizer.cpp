/*
 * Compares the screen's height over width with two limits and shifts the page's parts to suit; a
 * part that is null or has no RectTransform is not moved.
 */
#include "core/splash_resizer.h"

#include "core/optimization_resolution.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"

namespace {

engine::RectTransform* RectOf(engine::GameObject* part) {
    return part != nullptr ? part->getComponent<engine::RectTransform>() : nullptr;
}

void MoveUp(engine::GameObject* part, float units) {
    // Adds to the position the page was built with, so running it twice would double the shift.
    if (auto* rect = RectOf(part)) rect->anchoredPosition.y += units;
}

}  // namespace

void SplashResizer::Awake() {
    const engine::Screen& screen = engine::Screen::of(world());
    const float ratio = OptimizationResolution::HeightOverWidth(screen.width, screen.height);
    if (ratio <= 0) return;
    if (ratio <= OptimizationResolution::kWideRatio) {
        MoveUp(loadingBar, -kBarDown);
        if (auto* rect = RectOf(slider)) rect->sizeDelta.x -= kSliderShorter;
        MoveUp(logo, kLogoUp);
        if (logo != nullptr) logo->transform.localScale = {kLogoScale, kLogoScale, 1};
        MoveUp(splashImage, kImageUp);
    }
    // A 1080 by 2400 screen gives about 2.22 and enters here; 1080 by 1920 gives about 1.78 and
    // does not.
    if (ratio >= 2.12f) {
        MoveUp(splashImage, -kTallImageDown);
        if (auto* rect = RectOf(backGradient)) {
            rect->anchorMin.y = kTallGradientHeight;
            rect->anchorMax.y = kTallGradientHeight;
        }
    }
}
