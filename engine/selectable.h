#pragma once

#include "engine/component.h"
#include "engine/ui_pointer_handler.h"

namespace engine {

// The base of UI controls the player operates (button, toggle, slider, input field).
class Selectable : public Component, public UiPointerHandler {
  public:
    bool interactable = true;

    // interactable, active in the hierarchy and not shut by a CanvasGroup above.
    bool isInteractable() const;
};

}  // namespace engine
