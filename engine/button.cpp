#include "engine/button.h"

#include "engine/world.h"

namespace engine {

bool Button::click() {
    if (!isInteractable()) return false;
    world().guard(className(), [&] { onClick.invoke(); });
    return true;
}

}  // namespace engine
