/*
 * Scales the background map once, in Start, to span the camera's visible width with a small
 * margin; Awake has to find the renderer first.
 */
#include "gameplay/map_size.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

void MapSize::Awake() {
    if (map != nullptr) mapRenderer = map->getComponent<engine::SpriteRenderer>();
}

void MapSize::Start() {
    if (map == nullptr || mapRenderer == nullptr || mapRenderer->size.x <= 0) return;
    const engine::Screen& screen = engine::Screen::of(world());
    if (screen.height <= 0) return;
    const float orthographicSize = engine::Camera::mainView(world()).orthographicSize;
    // Twice the orthographic size is the visible height: size 5 on a 1080 x 1920 screen gives 10 x
    // 0.5625 = 5.625 units.
    const float visibleWidth =
        2 * orthographicSize * static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // The sprite's size is its texture width over its pixels per unit, in world units.
    mapScale = visibleWidth / mapRenderer->size.x + 0.05f;
    map->transform.localScale = {mapScale, mapScale, 0};
}
