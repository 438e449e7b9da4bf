#include <gtest/gtest.h>

#include <functional>

#include "boosters/ufo_controller.h"
#include "core/coin_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "gameplay/car_controller.h"
#include "gameplay/endpoint_controller.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_manager.h"
#include "hud/particle_pool_manager.h"
#include "tests/support/full_lot_scene.h"

namespace {

// The helicopter that crosses the board every minute comes and goes on its own; it is no lap's.
int CountObjects(const engine::GameObject& object) {
    if (object.getComponent<UfoController>() != nullptr) return 0;
    int count = 1;
    for (const auto& child : object.children()) count += CountObjects(*child);
    return count;
}

int ObjectsInWorld(const engine::World& world) {
    int count = 0;
    for (const auto& root : world.roots()) count += CountObjects(*root);
    return count;
}

// A full race line with every effect the race makes: once the first minute has warmed the
// finish line's rings, five more minutes of laps neither grow them nor make any object.
TEST(EffectPoolTest, WarmRingsCarryAFullRaceLineWithoutNewObjects) {
    FullLotScene scene(false);
    // The first minute (the scene started with 10 s); the lot's boxes open on their own meanwhile
    // and their opening effects are gone by its end.
    scene.game.step(50);
    ASSERT_EQ(scene.CarsRacing(), FullLotScene::kSeats);
    ASSERT_NE(ParticleManager::ins, nullptr);
    const ParticlePoolManager* pool = EndpointController::ins->_ParticlePool;
    ASSERT_FALSE(pool->PoolObjects.empty());
    ASSERT_FALSE(pool->PoolObjectsParticle.empty()) << "the finish particles come from the pool";
    for (auto* car : RacePathManager::ins->RacingCars()) car->MakeCarsSpeedFaster();
    scene.game.step(1);

    const std::size_t texts = pool->PoolObjects.size();
    const std::size_t particles = pool->PoolObjectsParticle.size();
    const int objects = ObjectsInWorld(scene.game.world);
    const double laps = CoinManager::totalCoinEarned;
    bool changed = false;
    scene.game.runUntil(300, [&] {
        changed = changed || ObjectsInWorld(scene.game.world) != objects;
        return changed;
    });
    EXPECT_FALSE(changed) << "a lap made or destroyed an object";
    EXPECT_EQ(pool->PoolObjects.size(), texts);
    EXPECT_EQ(pool->PoolObjectsParticle.size(), particles);
    EXPECT_GT(CoinManager::totalCoinEarned, laps) << "the cars went on earning";
    UplayerPrefs::Layer().ForgetConfiguration();
}

}  // namespace
