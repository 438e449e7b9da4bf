/*
 * Turns queued pointer events into calls on UI controls and on objects with colliders, once per
 * frame. The pointer functions only store events; processFrame drains them in order and follows a
 * single held pointer. A press first asks the UI, and only if nothing there is hit does it look
 * for a collider. That choice is kept in touchOnUi_ and decides where the drags and the release of
 * the same touch go. Targets are held as handles and read again between calls, since a handler may
 * destroy them.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine_systems.h"
#include "engine/handler_delivery.h"
#include "engine/input_field.h"
#include "engine/scroll_rect.h"
#include "engine/touch_handler.h"
#include "engine/ui_pointer_handler.h"
#include "engine/ui_tree.h"
#include "engine/world.h"

namespace engine {

namespace {

struct PointHit {
    Collider* collider;
    float z;
};

// Root index, then sibling indices down to the object: a later key is later in the scene tree.
std::vector<int> treeOrder(const World& world, const GameObject& object) {
    std::vector<int> key;
    const GameObject* at = &object;
    // Collected from the object upwards, so the key is reversed at the end to start with the root.
    for (; at->parent(); at = at->parent()) key.push_back(at->siblingIndex());
    const auto& roots = world.roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == at) key.push_back(static_cast<int>(i));
    std::reverse(key.begin(), key.end());
    return key;
}

// The nearest control of each kind at or above the UI element that was hit.
void findUiTargets(GameObject* hit, Handle<Component>& click, Handle<Component>& drag) {
    // Click and drag targets may sit on different objects: for a button inside a draggable list,
    // the button takes the click and the list the drag.
    for (GameObject* object = hit; object; object = object->parent()) {
        for (const auto& component : object->components()) {
            auto* handler = dynamic_cast<UiPointerHandler*>(component.get());
            if (!handler || component->isDestroyed()) continue;
            if (!click && handler->takesClicks()) click = Handle<Component>(component);
            if (!drag && handler->takesDrags()) drag = Handle<Component>(component);
        }
        if (click && drag) return;
    }
}

bool isWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

}  // namespace

Input& Input::of(World& world) {
    return EngineSystems::of(world).input();
}

void Input::pointerDown(Vec2 screen, int pointerId) {
    queue_.push_back({EventKind::Down, screen, pointerId});
}

void Input::pointerMove(Vec2 screen, int pointerId) {
    queue_.push_back({EventKind::Move, screen, pointerId});
}

void Input::pointerUp(Vec2 screen, int pointerId) {
    queue_.push_back({EventKind::Up, screen, pointerId});
}

void Input::scrollWheel(Vec2 screen, float notches) {
    queue_.push_back({EventKind::Wheel, screen, 0, notches});
}

void Input::typeText(const std::string& utf8) {
    // Text acts at once on the focused field instead of waiting in the queue; without a focused
    // field it is dropped.
    if (auto* field = focusedField()) field->append(utf8);
}

void Input::typeBackspace() {
    if (auto* field = focusedField()) field->backspace();
}

void Input::submitText() {
    if (auto* field = focusedField()) field->endEdit();
}

// Uses the last processed position, so a queued move shows only after the next processFrame.
Vec2 Input::pointerWorldPosition() const {
    return Camera::mainView(world_).screenToWorld({position_.x, position_.y, 0}).xy();
}

// A field that is inactive counts as unfocused, but its handle stays, so it has the focus again
// once it is reactivated.
InputField* Input::focusedField() const {
    InputField* field = focused_.get();
    return field && field->gameObject().activeInHierarchy() ? field : nullptr;
}

void Input::setFocusedField(InputField* field) {
    focused_ = handleOf(field);
}

std::vector<Collider*> Input::overlapPointAll(Vec2 worldPoint, int layerMask, float minDepth,
                                              float maxDepth) const {
    std::vector<PointHit> hits;
    for (Collider* collider : EngineSystems::of(world_).colliders.live()) {
        if (!collider->isActive()) continue;
        const GameObject& object = collider->gameObject();
        // Layer 3 needs bit 3 of the mask, value 8. Layers outside 0..31 have no bit and never
        // match; the range test also keeps the shift valid.
        if (object.layer < 0 || object.layer >= 32 || ((layerMask >> object.layer) & 1) == 0)
            continue;
        const float z = object.worldPosition().z;
        if (z < minDepth || z > maxDepth) continue;
        if (collider->overlapPoint(worldPoint)) hits.push_back({collider, z});
    }
    std::sort(hits.begin(), hits.end(), [this](const PointHit& a, const PointHit& b) {
        // Smaller z comes first. On a tie the keys are compared swapped: a child with key {0, 2,
        // 1} comes before its parent with {0, 2}.
        if (a.z != b.z) return a.z < b.z;
        // Equal depth: the one drawn on top, later in the tree, first. Rare, so worked out here.
        return treeOrder(world_, b.collider->gameObject()) <
               treeOrder(world_, a.collider->gameObject());
    });
    std::vector<Collider*> colliders;
    colliders.reserve(hits.size());
    for (const auto& hit : hits) colliders.push_back(hit.collider);
    return colliders;
}

Collider* Input::overlapPoint(Vec2 worldPoint, int layerMask, float minDepth,
                              float maxDepth) const {
    auto all = overlapPointAll(worldPoint, layerMask, minDepth, maxDepth);
    return all.empty() ? nullptr : all.front();
}

void Input::processFrame() {
    // Moves the pending back key into this frame, so it reads as pressed for one frame only.
    backKeyThisFrame_ = backKeyPending_;
    backKeyPending_ = false;
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    const bool heldAtStart = held_;

    // Handlers may feed new events; those wait for the next frame.
    std::vector<PointerEvent> events;
    events.swap(queue_);
    for (const auto& event : events) {
        switch (event.kind) {
            case EventKind::Down:
                if (held_) break;  // a second finger, or a repeated down
                held_ = true;
                pointerId_ = event.pointerId;
                position_ = event.screen;
                pressedThisFrame_ = true;
                press(event.screen);
                break;
            case EventKind::Move:
                // With nothing held, a move of any pointer updates the position; during a touch
                // only the holding pointer does.
                if (held_ && event.pointerId != pointerId_) break;
                position_ = event.screen;
                break;
            case EventKind::Up:
                // Lifting another finger does not end the touch.
                if (!held_ || event.pointerId != pointerId_) break;
                held_ = false;
                position_ = event.screen;
                releasedThisFrame_ = true;
                release(event.screen);
                break;
            case EventKind::Wheel:
                wheel(event.screen, event.notches);
                break;
        }
    }
    // One drag per frame, after all events, with several moves merged into the last position. It
    // is sent even when the pointer rests, but not in the frame of the press or after the release.
    if (held_ && heldAtStart && !pressedThisFrame_) drag();
}

void Input::press(Vec2 screen) {
    // Clears what the previous touch left before any handler of the new one runs.
    pressedObject_ = {};
    uiClickTarget_ = {};
    uiDragTarget_ = {};
    uiDragging_ = false;
    uiClickCancelled_ = false;
    pressPosition_ = screen;
    lastDragPosition_ = screen;
    touchOnUi_ = pressUi(screen);
    if (touchOnUi_) return;

    // A touch outside the UI ends text editing, even when it hits no collider.
    if (focusedField()) focusedField()->endEdit();
    const Vec2 point = Camera::mainView(world_).screenToWorld({screen.x, screen.y, 0}).xy();
    Collider* top = overlapPoint(point);
    if (!top) return;
    // The object is remembered, not the collider, so a release over another collider of the same
    // object still counts as a tap.
    pressedObject_ = top->gameObject().handle();
    deliverToHandlers<TouchHandler>(world_, top->gameObject(),
                                    [](TouchHandler& handler) { handler.OnPointerPress(); });
}

void Input::release(Vec2 screen) {
    if (touchOnUi_) {
        releaseUi(screen);
        return;
    }
    // Gone when the press hit nothing or the object was destroyed during the touch.
    GameObject* pressed = pressedObject_.get();
    if (!pressed) return;
    const Vec2 point = Camera::mainView(world_).screenToWorld({screen.x, screen.y, 0}).xy();
    Collider* top = overlapPoint(point);
    // The tap comes first so that a tap handler can mark the release as used.
    if (top && &top->gameObject() == pressed)
        deliverToHandlers<TouchHandler>(world_, *pressed,
                                        [](TouchHandler& handler) { handler.OnPointerTap(); });
    // Read again because the tap may have destroyed the object. The release is delivered even when
    // the pointer ended up elsewhere.
    if ((pressed = pressedObject_.get()))
        deliverToHandlers<TouchHandler>(world_, *pressed,
                                        [](TouchHandler& handler) { handler.OnPointerRelease(); });
    pressedObject_ = {};
}

void Input::drag() {
    if (touchOnUi_) {
        dragUi();
        return;
    }
    if (GameObject* pressed = pressedObject_.get())
        deliverToHandlers<TouchHandler>(world_, *pressed,
                                        [](TouchHandler& handler) { handler.OnPointerDrag(); });
}

// Scrolls the nearest ScrollRect at or above the element under the pointer and stops there, so an
// outer one does not move as well. No press is needed.
void Input::wheel(Vec2 screen, float notches) {
    for (GameObject* node = UiTree::raycast(world_, screen); node != nullptr;
         node = node->parent()) {
        auto* scroll = node->getComponent<ScrollRect>();
        if (scroll == nullptr) continue;
        // A notch up shows more of the top, as a drag downwards does.
        world_.guard(scroll->className(), [&] {
            scroll->OnUiDrag(screen, {0, notches * kWheelNotchPixels});
        });
        return;
    }
}

bool Input::pressUi(Vec2 screen) {
    GameObject* hit = UiTree::raycast(world_, screen);
    if (!hit) return false;
    findUiTargets(hit, uiClickTarget_, uiDragTarget_);

    InputField* focused = focusedField();
    // Pressing the focused field itself keeps the editing going; a press on any other element ends
    // it.
    if (focused && uiClickTarget_.get() != focused) focused->endEdit();

    Component* click = uiClickTarget_.get();
    Component* drag = uiDragTarget_.get();
    if (click)
        world_.guard(click->className(),
                     [&] { dynamic_cast<UiPointerHandler*>(click)->OnUiPress(screen); });
    // A control that takes both clicks and drags gets a single press. The target is read again
    // since the click control's handler ran in between.
    if (drag && drag != click && (drag = uiDragTarget_.get()))
        world_.guard(drag->className(),
                     [&] { dynamic_cast<UiPointerHandler*>(drag)->OnUiPress(screen); });
    // Such a control skips the threshold in dragUi, so its drags do not cancel the click.
    if ((drag = uiDragTarget_.get()) && dynamic_cast<UiPointerHandler*>(drag)->dragsImmediately())
        uiDragging_ = true;
    // True even when no control was found: the element that was hit still keeps the touch from the
    // colliders below.
    return true;
}

void Input::dragUi() {
    Component* drag = uiDragTarget_.get();
    Vec2 delta = position_ - lastDragPosition_;
    lastDragPosition_ = position_;
    if (!drag) return;
    if (!uiDragging_) {
        // With a threshold of 10, a first move of 6 is held back; another 6 the same way makes 12,
        // and the first drag reports all 12. Later drags report only the step since the previous
        // frame.
        if (distance(position_, pressPosition_) <= dragThresholdPixels) return;
        // The drag takes the touch over: the whole way from the press, and no click at the end.
        uiDragging_ = true;
        uiClickCancelled_ = true;
        delta = position_ - pressPosition_;
    }
    world_.guard(drag->className(),
                 [&] { dynamic_cast<UiPointerHandler*>(drag)->OnUiDrag(position_, delta); });
}

void Input::releaseUi(Vec2 screen) {
    Component* drag = uiDragTarget_.get();
    Component* click = uiClickTarget_.get();
    if (drag)
        world_.guard(drag->className(),
                     [&] { dynamic_cast<UiPointerHandler*>(drag)->OnUiRelease(screen); });
    // Skipped when one control serves as both targets, as it has already had its release.
    if ((click = uiClickTarget_.get()) && click != drag)
        world_.guard(click->className(),
                     [&] { dynamic_cast<UiPointerHandler*>(click)->OnUiRelease(screen); });
    // The click comes after the releases, and only if the pointer is still over the control or one
    // of its children and no drag took over.
    if ((click = uiClickTarget_.get()) && !uiClickCancelled_) {
        GameObject* hit = UiTree::raycast(world_, screen);
        if (isWithin(hit, &click->gameObject()))
            world_.guard(click->className(),
                         [&] { dynamic_cast<UiPointerHandler*>(click)->OnUiClick(); });
    }
    uiClickTarget_ = {};
    uiDragTarget_ = {};
    uiDragging_ = false;
}

}  // namespace engine
