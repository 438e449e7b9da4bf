/*
 * Registers layout groups with the world's layout system while they are enabled, and gives derived
 * classes the shared steps of placing a child and fitting their own size. layoutNow hands the
 * group's rectangle and the children taking part to the derived layout.
 */
#include "engine/layout_group.h"

#include "engine/engine_systems.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

void LayoutGroup::OnEnable() {
    EngineSystems::of(world()).layouts.add(this);
}

void LayoutGroup::OnDisable() {
    // Without systems there is no registration to take back.
    if (auto* systems = EngineSystems::find(world())) systems->layouts.remove(this);
}

void LayoutGroup::layoutNow() {
    auto* self = gameObject().getComponent<RectTransform>();
    if (!self) return;
    layout(*self, layoutChildren());
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> children;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->isDestroyed()) continue;
        if (auto* rect = child->getComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::place(RectTransform& child, float x, float y, Vec2 size) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // Turns a top-left corner with y down into a pivot position with y up: corner (10, 20), size
    // 100 by 40 and a centred pivot give (60, -40).
    child.anchoredPosition = {x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)};
}

void LayoutGroup::fitSize(int axis, float extent) {
    auto* self = gameObject().getComponent<RectTransform>();
    if (!self) return;
    // The part of the size that the anchors spread over the parent stays; sizeDelta makes up
    // the rest.
    const Vec2 size = self->size();
    // At size 300 with sizeDelta 50 the anchors supply 250, so an extent of 400 needs a sizeDelta
    // of 150.
    if (axis == 0)
        self->sizeDelta.x = extent - (size.x - self->sizeDelta.x);
    else
        self->sizeDelta.y = extent - (size.y - self->sizeDelta.y);
}

}  // namespace engine
