#include "app/game_scenes.h"

#include "engine/world.h"

void GameScenes::registerAll(engine::World& world) {
    world.scenes().registerScene(PlaceholderScene::kName, 0, &PlaceholderScene::build);
}
