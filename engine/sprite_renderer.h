#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// A board picture: a named sprite (or, headless, a plain shape) of `size` world units centred on
// the object, tinted by `color`, with an optional label. The renderer draws visible renderers on
// active objects by ascending sortingOrder, then from far (high z) to near (low z).
class SpriteRenderer : public Component {
  public:
    enum class Shape { Rectangle, RoundedRectangle, Circle, Car };

    std::string sprite;
    Color color;
    Vec2 size{1, 1};
    Shape shape = Shape::Rectangle;
    std::string label;
    int sortingOrder = 0;
    bool visible = true;

    // World-space bounds: size times the object's world scale around its world position.
    Rect bounds() const;
};

}  // namespace engine
