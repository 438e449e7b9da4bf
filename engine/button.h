#pragma once

#include "engine/selectable.h"
#include "engine/ui_event.h"

namespace engine {

// A push button. A click runs the onClick listeners in the order they were added, inside the
// world's exception boundary. onPointerDown comes at the press on an interactable button and
// onPointerUp at the release of that press wherever the pointer is then (also when the button
// stopped being interactable meanwhile), so a hold that started always ends.
class Button : public Selectable {
  public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    // A click as from the player: ignored (false) when the button is not interactable.
    bool click();
    // A press and its release as from the player; the press is ignored (false) when the button
    // is not interactable, and a release without a press before it does nothing.
    bool pointerDown();
    void pointerUp();

    bool takesClicks() const override { return true; }
    void OnUiPress(Vec2 /*screen*/) override { pointerDown(); }
    void OnUiRelease(Vec2 /*screen*/) override { pointerUp(); }
    void OnUiClick() override { click(); }

  private:
    bool pressed_ = false;
};

}  // namespace engine
