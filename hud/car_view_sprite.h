#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class Image;
class World;
}  // namespace engine

// The picture the HUD shows for a car: the sprite and tint of the first sprite renderer inside
// the car's view template.
struct CarViewSprite {
    std::string sprite;
    engine::Color color{1, 1, 1, 1};
    bool found = false;  // the template exists and has a sprite renderer

    // Builds the template under an inactive holder (nothing in it wakes), reads its first sprite
    // renderer and destroys the copy. An unknown template or one without a sprite renderer gives
    // an empty picture with `found` false.
    static CarViewSprite Of(engine::World& world, const std::string& templatePath);

    // Shows the picture on an image; a picture that was not found leaves the image as it is.
    void applyTo(engine::Image& image) const;
};
