#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Collider;
class InputField;
class UiPointerHandler;
class World;

// The touch, back key and typing input of one world, and the 2D point query.
//
// The app (or a test) feeds pointer and key events between frames in screen pixels (top-left
// origin, y down). They are applied in order at the start of the next frame (FramePhase
// BeforeUpdate), where each touch is routed:
//   1. UI first: the topmost UI raycast target under the press (see UiTree::raycast: active,
//      blocksRaycasts of every CanvasGroup above it) takes the whole touch; its controls get
//      press, drag and click (UiPointerHandler).
//   2. Otherwise the topmost collider under the press (first of overlapPointAll with every
//      layer) takes the touch: the TouchHandler behaviours of its object get press, drag, tap and
//      release (see touch_handler.h).
// Single touch: while one pointer is down, events of any other pointer id are ignored.
//
// Installed per world with the other engine systems on first use (EngineSystems::of); the world
// owns it as a service.
class Input {
  public:
    explicit Input(World& world) : world_(world) {}
    static Input& of(World& world);

    static constexpr float dragThresholdPixels = 10;

    void pointerDown(Vec2 screen, int pointerId = 0);
    void pointerMove(Vec2 screen, int pointerId = 0);
    void pointerUp(Vec2 screen, int pointerId = 0);
    // The mouse wheel over `screen`: `notches` up (positive) or down scroll the scroll view under
    // the point by kWheelNotchPixels each, as a drag of that length would. Nothing under the
    // point that scrolls: ignored.
    void scrollWheel(Vec2 screen, float notches);
    static constexpr float kWheelNotchPixels = 60;
    // The device's back key (the app maps Escape to it).
    void pressBackKey() { backKeyPending_ = true; }
    // Typing for the focused input field (the app forwards keyboard text).
    void typeText(const std::string& utf8);
    void typeBackspace();
    void submitText();

    // The primary pointer as of the current frame.
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
    Vec2 pointerScreenPosition() const { return position_; }
    // The pointer through the main camera, at depth 0.
    Vec2 pointerWorldPosition() const;
    // True when the current (or last) touch was taken by the UI.
    bool touchOnUi() const { return touchOnUi_; }

    // True only in the frame after the back key was pressed.
    bool backKeyPressed() const { return backKeyThisFrame_; }

    // The board gate: a flag the game shuts while a window owns the screen. Board handlers read it
    // themselves; touches are still routed and the UI keeps working.
    bool boardGateOpen() const { return boardGateOpen_; }
    void setBoardGateOpen(bool open) { boardGateOpen_ = open; }

    // Active colliders containing `worldPoint` whose object's layer bit is in `layerMask` and
    // whose world z lies in [minDepth, maxDepth], nearest first: ascending z (the camera looks
    // along +z), and among equal z the one later in the scene tree (drawn on top) first.
    std::vector<Collider*> overlapPointAll(
        Vec2 worldPoint, int layerMask = ~0,
        float minDepth = -std::numeric_limits<float>::infinity(),
        float maxDepth = std::numeric_limits<float>::infinity()) const;
    // The first of overlapPointAll, or null.
    Collider* overlapPoint(Vec2 worldPoint, int layerMask = ~0,
                           float minDepth = -std::numeric_limits<float>::infinity(),
                           float maxDepth = std::numeric_limits<float>::infinity()) const;

    InputField* focusedField() const;
    void setFocusedField(InputField* field);

    // The object that took the current touch on the board, or null.
    GameObject* pressedObject() const { return pressedObject_.get(); }

    // Frame system: applies the queued events and routes them; then the drag of a held touch.
    void processFrame();

  private:
    enum class EventKind { Down, Move, Up, Wheel };
    struct PointerEvent {
        EventKind kind;
        Vec2 screen;
        int pointerId;
        float notches = 0;
    };
    void press(Vec2 screen);
    void release(Vec2 screen);
    void drag();
    bool pressUi(Vec2 screen);
    void releaseUi(Vec2 screen);
    void dragUi();
    void wheel(Vec2 screen, float notches);

    World& world_;
    std::vector<PointerEvent> queue_;
    bool held_ = false;
    int pointerId_ = 0;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
    Vec2 lastDragPosition_;
    bool touchOnUi_ = false;
    bool backKeyPending_ = false;
    bool backKeyThisFrame_ = false;
    bool boardGateOpen_ = true;

    Handle<GameObject> pressedObject_;
    Handle<Component> uiClickTarget_;
    Handle<Component> uiDragTarget_;
    bool uiDragging_ = false;
    bool uiClickCancelled_ = false;
    Handle<InputField> focused_;
};

}  // namespace engine
