#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Something the UI renderer draws in its element's RectTransform. A graphic with raycastTarget
// catches touches (and so keeps them from the board and from elements below it).
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;
    bool enabled = true;  // a disabled graphic is neither drawn nor hit
};

}  // namespace engine
