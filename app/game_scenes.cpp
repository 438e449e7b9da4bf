/*
 * Registers the splash, main and placeholder scenes with a world, so that each can be loaded by
 * name.
 */
#include "app/game_scenes.h"

#include "app/placeholder_scene.h"
#include "engine/world.h"

void GameScenes::registerAll(engine::World& world) {
    SplashScene::registerIn(world.scenes());
    MainScene::registerIn(world.scenes());
    world.scenes().registerScene(PlaceholderScene::kName, kPlaceholderIndex,
                                 &PlaceholderScene::build);
}
