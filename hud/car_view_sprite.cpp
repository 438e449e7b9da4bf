/*
 * Finds a car's sprite and tint by building its template for a moment. Of returns the picture by
 * value, so it outlives the destroyed objects, and applyTo writes it to an image only when a
 * renderer was found.
 */
#include "hud/car_view_sprite.h"

#include "engine/image.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

CarViewSprite CarViewSprite::Of(engine::World& world, const std::string& templatePath) {
    CarViewSprite picture;
    if (templatePath.empty() || !world.hasTemplate(templatePath)) return picture;
    // Built inactive so that the car's behaviours neither wake nor register with the board.
    engine::GameObject* holder = world.createObject("CarViewSpriteHolder", nullptr, false);
    engine::GameObject* view = world.instantiate(templatePath, holder);
    if (view != nullptr) {
        if (const auto* renderer = view->getComponentInChildren<engine::SpriteRenderer>(true)) {
            picture.sprite = renderer->sprite;
            picture.color = renderer->color;
            picture.found = true;
        }
    }
    // Runs even when no view or renderer came out, so that no holder stays behind in the world.
    world.destroy(holder);
    return picture;
}

void CarViewSprite::applyTo(engine::Image& image) const {
    if (!found) return;
    image.sprite = sprite;
    image.color = color;
}
