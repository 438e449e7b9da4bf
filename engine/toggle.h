#pragma once

#include "engine/selectable.h"
#include "engine/ui_event.h"

namespace engine {

// A switch; a click flips it. onValueChanged hears every change of isOn with the new value.
class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies the listeners when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    bool takesClicks() const override { return true; }
    void OnUiClick() override;

  private:
    bool isOn_ = false;
};

}  // namespace engine
