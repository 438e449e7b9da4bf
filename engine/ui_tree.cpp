/*
 * Flattens the active scene trees into a back-to-front list of UI elements and tests screen points
 * against it. collect() starts the Walker at each root with a fresh State, which is passed by
 * value, so what an element sets for its children never leaks to its siblings. The nodes are then
 * sorted by canvas order, and raycast() reads them backwards, so its first match is the topmost.
 * The list is built anew on every call.
 */
#include "engine/ui_tree.h"

#include <algorithm>
#include <typeinfo>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/scroll_rect.h"
#include "engine/selectable.h"
#include "engine/world.h"

namespace engine {

namespace {

// Rectangles that do not meet give a size of 0, not a negative one: x from 0 to 10 against 20 to
// 30 gives left 20, right 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// A disabled Graphic does not settle the answer: a Selectable or ScrollRect on the same object
// still makes it a target.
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

// Lays the trees out top-down in one pass: each element resolves inside its parent's result,
// which gives the same rectangles as RectTransform::screenRect without walking up per element.
struct UiTree::Walker {
    struct State {
        Canvas* canvas = nullptr;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool uiAbove = false;  // an ancestor has a RectTransform or a Canvas
        bool hasParentRect = false;
        RectTransform::Resolved parentRect;
        float scale = 1;  // the root canvas's scale factor
        bool clipped = false;  // under a scroll view: only `clip` of the screen shows
        Rect clip;
    };

    Vec2 screen;
    std::vector<UiNode> nodes;

    void walk(GameObject& object, State state) {
        if (!object.activeSelf() || object.isDestroyed()) return;
        RectTransform* rect = nullptr;
        Canvas* canvasHere = nullptr;
        bool scrollView = false;
        // The three classes are final, so an exact type test (far cheaper than a failed
        // dynamic_cast) finds them; this walk runs for every press and release.
        for (const auto& component : object.components()) {
            Component* c = component.get();
            const std::type_info& type = typeid(*c);
            if (type == typeid(RectTransform)) {
                rect = static_cast<RectTransform*>(c);
            } else if (type == typeid(Canvas)) {
                canvasHere = static_cast<Canvas*>(c);
            } else if (type == typeid(CanvasGroup)) {
                auto* group = static_cast<CanvasGroup*>(c);
                // Groups are folded in before the node is built, so a group acts on its own
                // element as well as on its descendants. An alpha of 0.5 inside another 0.5 gives
                // 0.25.
                state.alpha *= group->alpha;
                state.interactable = state.interactable && group->interactable;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            } else if (type == typeid(ScrollRect)) {
                scrollView = true;
            }
        }
        // A nested canvas takes over as the node's canvas, and so its sorting, but keeps the scale
        // of the root.
        const bool rootCanvas = canvasHere && !state.uiAbove;
        if (rootCanvas) state.scale = canvasHere->scaleFactor();
        if (canvasHere) state.canvas = canvasHere;
        if (rect) {
            // Layout is done in canvas units: a screen 1920 pixels wide at scale 2 is 960 units
            // wide. screenRectOf() brings the result back to pixels.
            const Vec2 units{screen.x / state.scale, screen.y / state.scale};
            RectTransform::Resolved resolved;
            if (rootCanvas) {
                resolved = rect->resolveRoot(units);
            } else if (state.hasParentRect) {
                resolved = rect->resolveIn(state.parentRect);
            } else {
                RectTransform::Resolved whole;
                whole.rect = {0, 0, units.x, units.y};
                resolved = rect->resolveIn(whole);
            }
            state.parentRect = resolved;
            state.hasParentRect = true;
            // Without a canvas the element yields no node, yet its children still resolve inside
            // its rectangle, which was passed on above.
            if (state.canvas) {
                UiNode node;
                node.object = &object;
                node.rect = rect;
                node.canvas = state.canvas;
                node.screenRect = RectTransform::screenRectOf(resolved, state.scale, screen.y);
                node.alpha = state.alpha;
                node.interactable = state.interactable;
                node.blocksRaycasts = state.blocksRaycasts;
                node.clipped = state.clipped;
                node.clip = state.clip;
                nodes.push_back(node);
                // The children show only inside the view.
                if (scrollView) {
                    // Set after the node is stored, so a scroll view is not clipped by itself.
                    // Nested views narrow the clip to their overlap.
                    state.clip = state.clipped ? Intersect(state.clip, node.screenRect)
                                               : node.screenRect;
                    state.clipped = true;
                }
            }
        } else if (canvasHere) {
            state.hasParentRect = false;  // a canvas without a rectangle stands for the screen
        }
        if (rect || canvasHere) state.uiAbove = true;
        for (const auto& child : object.children()) walk(*child, state);
    }
};

std::vector<UiNode> UiTree::collect(World& world) {
    Walker walker;
    walker.screen = Screen::of(world).size();
    for (const auto& root : world.roots()) walker.walk(*root, Walker::State{});
    std::vector<UiNode> nodes = std::move(walker.nodes);
    // The sort must be stable: elements of equal order keep their depth-first order, which puts
    // children above their parent and later siblings above earlier ones.
    std::stable_sort(nodes.begin(), nodes.end(), [](const UiNode& a, const UiNode& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    return nodes;
}

GameObject* UiTree::raycast(World& world, Vec2 screen) {
    const std::vector<UiNode> nodes = collect(world);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // An element that fails a test is passed over rather than ending the search, so the point
        // can still hit what lies beneath it.
        if (!it->blocksRaycasts || !it->screenRect.contains(screen)) continue;
        if (it->clipped && !it->clip.contains(screen)) continue;
        if (isRaycastTarget(*it->object)) return it->object;
    }
    return nullptr;
}

}  // namespace engine
