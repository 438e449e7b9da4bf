#pragma once

#include <string>

namespace engine {
class World;
}

// The picture the HUD shows for a car: the sprite of the first sprite renderer inside the car's
// view template.
class CarViewSprite {
  public:
    // Builds the template under an inactive holder (nothing in it wakes), reads the sprite and
    // destroys the copy. An unknown template or one without a sprite renderer gives "".
    static std::string Of(engine::World& world, const std::string& templatePath);
};
