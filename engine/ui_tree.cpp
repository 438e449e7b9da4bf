#include "engine/ui_tree.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/selectable.h"
#include "engine/world.h"

namespace engine {

namespace {

struct WalkState {
    Canvas* canvas = nullptr;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

void walk(GameObject& object, WalkState state, std::vector<UiNode>& nodes) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    RectTransform* rect = nullptr;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            state.canvas = canvas;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        } else if (auto* r = dynamic_cast<RectTransform*>(c)) {
            rect = r;
        }
    }
    if (rect && state.canvas) {
        UiNode node;
        node.object = &object;
        node.rect = rect;
        node.canvas = state.canvas;
        node.screenRect = rect->screenRect();
        node.alpha = state.alpha;
        node.interactable = state.interactable;
        node.blocksRaycasts = state.blocksRaycasts;
        nodes.push_back(node);
    }
    for (const auto& child : object.children()) walk(*child, state, nodes);
}

bool isRaycastTarget(const GameObject& object) {
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            if (graphic->enabled && graphic->raycastTarget) return true;
        } else if (dynamic_cast<Selectable*>(c) || dynamic_cast<ScrollRect*>(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<UiNode> UiTree::collect(World& world) {
    std::vector<UiNode> nodes;
    for (const auto& root : world.roots()) walk(*root, WalkState{}, nodes);
    std::stable_sort(nodes.begin(), nodes.end(), [](const UiNode& a, const UiNode& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    return nodes;
}

GameObject* UiTree::raycast(World& world, Vec2 screen) {
    const std::vector<UiNode> nodes = collect(world);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->blocksRaycasts || !it->screenRect.contains(screen)) continue;
        if (isRaycastTarget(*it->object)) return it->object;
    }
    return nullptr;
}

}  // namespace engine
