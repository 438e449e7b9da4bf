#pragma once

#include "engine/selectable.h"
#include "engine/ui_event.h"

namespace engine {

// A push button. A click runs the onClick listeners in the order they were added, inside the
// world's exception boundary.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    // A click as from the player: ignored (false) when the button is not interactable.
    bool click();

    bool takesClicks() const override { return true; }
    void OnUiClick() override { click(); }
};

}  // namespace engine
