/*
 * Re-opens the board's input on a timer and answers whether a page is open. Start launches
 * ActiveTouch, which waits, asks AllPagesDeactive, unlocks input through two HUD singletons and
 * then launches a fresh round of itself. Other classes reach the test through ins, which Awake
 * claims and OnDestroy gives back.
 */
#include "gameplay/touch_controller.h"

#include "engine/game_object.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"

namespace {

bool AnyChildActive(const engine::GameObject* parent, const engine::GameObject* except = nullptr) {
    if (parent == nullptr) return false;
    for (const auto& child : parent->children())
        if (child.get() != except && child->activeInHierarchy()) return true;
    return false;
}

}  // namespace

void TouchController::Awake() {
    // A holder already marked destroyed does not block the claim, so a successor can take over
    // before ins has been cleared.
    if (ins != nullptr && ins != this && !ins->isDestroyed()) {
        // Only this component goes: the object carries other parts of the HUD.
        setEnabled(false);
        return;
    }
    ins = this;
}

void TouchController::OnDestroy() {
    // Only the holder clears ins; a switched-off duplicate that is destroyed leaves the working
    // instance registered.
    if (ins == this) ins = nullptr;
}

void TouchController::Start() {
    StartRoutine(ActiveTouch());
}

bool TouchController::AllPagesDeactive() const {
    try {
        if (AnyChildActive(halfWindows)) return false;
        if (AnyChildActive(completeWindows)) return false;
        if (AnyChildActive(tutorialCanvas, handObject)) return false;
        if (speed2XAnimation != nullptr) return !speed2XAnimation->activeSelf();
        return true;
    } catch (...) {
        return true;
    }
}

engine::Routine TouchController::ActiveTouch() {
    co_await engine::wait::seconds(kGateInterval);
    if (AllPagesDeactive()) {
        try {
            if (EventHandleManager::ins != nullptr) EventHandleManager::ins->ActiveMouse();
            if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->UnlockUiGame();
        } catch (...) {
            // A failing unlock must not end the gate: it runs for the life of the scene.
        }
    }
    // Started after the catch, so a round that threw or found a page open is still followed by
    // another.
    StartRoutine(ActiveTouch());
}
