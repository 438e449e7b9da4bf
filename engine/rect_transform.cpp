/*
 * Turns anchors, pivot and size into rectangles by recursion: an element resolves its parent
 * first, up to the root canvas or the screen, then places itself inside the result. Nothing is
 * cached, so each query reflects the current fields and walks the ancestors again. Layout runs in
 * canvas units with y up; the screen-facing methods multiply by the scale factor and flip y with
 * the screen height.
 */
#include "engine/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine {

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

RectTransform* RectTransform::parentRect() const {
    // Starts at the parent, so the element itself never counts, and passes over ancestors that
    // have neither a rectangle nor a canvas.
    for (GameObject* object = gameObject().parent(); object; object = object->parent()) {
        if (auto* rect = object->getComponent<RectTransform>()) return rect;
        // A canvas without a rectangle of its own stands for the screen.
        if (object->getComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

bool RectTransform::isScreenRoot() const {
    auto* canvas = gameObject().getComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* top = nullptr;
    // Climbs to the top and keeps overwriting, so the outermost canvas wins and a nested one never
    // decides the scale.
    for (const GameObject* object = &gameObject(); object; object = object->parent())
        if (auto* canvas = object->getComponent<Canvas>()) top = canvas;
    return top && top->isRootCanvas() ? top : nullptr;
}

float RectTransform::scaleFactor() const {
    Canvas* canvas = rootCanvas();
    return canvas ? canvas->scaleFactor() : 1;
}

Vec2 RectTransform::screenSizeInCanvasUnits() const {
    const Vec2 screen = Screen::of(world()).size();
    const float factor = scaleFactor();
    return {screen.x / factor, screen.y / factor};
}

RectTransform::Resolved RectTransform::resolveRoot(Vec2 canvasUnits) const {
    Resolved root;
    // Local coordinates have the pivot at 0,0. With pivot 0.5,0.5 on 800 x 600 the rectangle
    // starts at -400,-300, and the offset 400,300 maps that corner back to 0,0.
    root.rect = {-pivot.x * canvasUnits.x, -pivot.y * canvasUnits.y, canvasUnits.x, canvasUnits.y};
    root.mapping.offset = {pivot.x * canvasUnits.x, pivot.y * canvasUnits.y};
    return root;
}

RectTransform::Resolved RectTransform::resolveIn(const Resolved& parentResolved) const {
    const Rect& parent = parentResolved.rect;
    // For a parent with x -100 and width 200, anchors 0.25 and 0.75 give low -50 and high 50;
    // sizeDelta.x 20 makes the width 120, and pivot 0.5 without an offset lands at 0.
    const Vec2 low{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vec2 high{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    const Vec2 size{high.x - low.x + sizeDelta.x, high.y - low.y + sizeDelta.y};
    const Vec2 pivotInParent{low.x + (high.x - low.x) * pivot.x + anchoredPosition.x,
                             low.y + (high.y - low.y) * pivot.y + anchoredPosition.y};
    const Vec3 localScale = gameObject().transform.localScale;
    Resolved own;
    own.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // The parent's mapping already carries the scales above, so the pivot moves with a scaled
    // parent. This element's localScale goes only into its own mapping, which leaves rect unscaled
    // and the pivot in place.
    own.mapping.offset = parentResolved.mapping.apply(pivotInParent);
    own.mapping.scale = {parentResolved.mapping.scale.x * localScale.x,
                         parentResolved.mapping.scale.y * localScale.y};
    return own;
}

RectTransform::Resolved RectTransform::resolve() const {
    // Comes first because a root canvas would otherwise be laid out by its own anchors and
    // sizeDelta, which need not cover the screen.
    if (isScreenRoot()) return resolveRoot(screenSizeInCanvasUnits());
    if (RectTransform* parentRect = this->parentRect()) return resolveIn(parentRect->resolve());
    // With no UI parent the screen is the parent: its lower-left corner is the origin.
    const Vec2 size = screenSizeInCanvasUnits();
    Resolved screen;
    screen.rect = {0, 0, size.x, size.y};
    return resolveIn(screen);
}

Rect RectTransform::rect() const {
    return resolve().rect;
}

Vec2 RectTransform::size() const {
    const Rect own = rect();
    return {own.width, own.height};
}

namespace {
// The rectangle spanned by two mapped corners (a negative scale swaps them).
Rect spanOf(Vec2 low, Vec2 high) {
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}
}  // namespace

Rect RectTransform::canvasRect() const {
    const Resolved resolved = resolve();
    const Rect& r = resolved.rect;
    return spanOf(resolved.mapping.apply({r.x, r.y}),
                  resolved.mapping.apply({r.x + r.width, r.y + r.height}));
}

Rect RectTransform::screenRectOf(const Resolved& resolved, float scaleFactor, float screenHeight) {
    const Rect& r = resolved.rect;
    const Rect canvas = spanOf(resolved.mapping.apply({r.x, r.y}),
                               resolved.mapping.apply({r.x + r.width, r.y + r.height}));
    // The upper edge on the canvas becomes the smallest y on the screen. With screen height 600,
    // factor 2, y 50 and height 100, the result is 600 - (50 + 100) * 2 = 300.
    return {canvas.x * scaleFactor, screenHeight - (canvas.y + canvas.height) * scaleFactor,
            canvas.width * scaleFactor, canvas.height * scaleFactor};
}

Rect RectTransform::screenRect() const {
    return screenRectOf(resolve(), scaleFactor(), static_cast<float>(Screen::of(world()).height));
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    // With y down, r.y + r.height is the lower edge.
    const Rect r = screenRect();
    return {Vec2{r.x, r.y + r.height}, Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y},
            Vec2{r.x + r.width, r.y + r.height}};
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    return screenRect().contains(screen);
}

Vec2 RectTransform::screenPosition() const {
    const Vec2 pivotOnCanvas = resolve().mapping.apply({0, 0});
    const float factor = scaleFactor();
    const float screenHeight = static_cast<float>(Screen::of(world()).height);
    return {pivotOnCanvas.x * factor, screenHeight - pivotOnCanvas.y * factor};
}

void RectTransform::setScreenPosition(Vec2 screen) {
    if (isScreenRoot()) return;  // a root canvas always covers the screen
    const float factor = scaleFactor();
    const float screenHeight = static_cast<float>(Screen::of(world()).height);
    // Undoes the scaling and the y flip of screenPosition.
    const Vec2 wanted{screen.x / factor, (screenHeight - screen.y) / factor};
    const Vec2 now = resolve().mapping.apply({0, 0});
    // The move is measured in root-canvas units but anchoredPosition in the parent's, hence the
    // division: under a parent scale of 2, moving by 10 adds 5.
    Vec2 parentScale{1, 1};
    if (RectTransform* parent = parentRect()) parentScale = parent->resolve().mapping.scale;
    // A parent scaled to nothing cannot place its children anywhere else.
    if (parentScale.x != 0) anchoredPosition.x += (wanted.x - now.x) / parentScale.x;
    if (parentScale.y != 0) anchoredPosition.y += (wanted.y - now.y) / parentScale.y;
}

}  // namespace engine
