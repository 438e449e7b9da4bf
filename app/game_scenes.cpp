#include "app/game_scenes.h"

#include "app/placeholder_scene.h"
#include "engine/world.h"
#include "online/server_api.h"

void GameScenes::registerAll(engine::World& world) {
    MainScene::registerIn(world.scenes());
    world.scenes().registerScene(PlaceholderScene::kName, kPlaceholderIndex,
                                 &PlaceholderScene::build);
}

void GameScenes::MakeServerClient(engine::World& world) {
    if (ServerApi::ins == nullptr) world.createObject("ServerApi")->addComponent<ServerApi>();
}
