/*
 * Stores the new value before the guarded listeners run, so they read the updated state.
 */
#include "engine/toggle.h"

#include "engine/world.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    world().guard(className(), [&] { onValueChanged.invoke(on); });
}

void Toggle::OnUiClick() {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
