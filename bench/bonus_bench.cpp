// The fullest board while the bonuses run: a helicopter crossing with its turning rotor, the
// lucky wheel's refill counting down and the reward box's check waiting for its next look.
#include <benchmark/benchmark.h>

#include "boosters/charge_lucky_chance_maneger.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_manager.h"
#include "engine/game_object.h"
#include "tests/support/full_lot_scene.h"

namespace {

bool HelicopterFlying(engine::World& world) {
    for (const auto& root : world.roots())
        for (UfoController* heli : root->getComponentsInChildren<UfoController>(true))
            if (!heli->gameObject().isDestroyed()) return true;
    return false;
}

// One frame of 25 ms of the full board with a helicopter always in the air: a new one is sent
// outside the timing whenever the last has flown off, the boxes are put back every 5 s.
void BM_FullLotFrameWithHelicopter(benchmark::State& state) {
    FullLotScene scene(false);
    engine::World& world = scene.game.world;
    ChargeLuckyChanceManeger::ins->SetTimer();
    UfoManager::ins->InstantiateHelicopter(false);
    scene.game.stepFrames(2);
    long frames = 0;
    for (auto _ : state) {
        scene.game.stepFrames(1);
        if (++frames % 40 == 0) {
            state.PauseTiming();
            if (!HelicopterFlying(world)) UfoManager::ins->InstantiateHelicopter(false);
            if (frames % 200 == 0) scene.RefillBoxes();
            state.ResumeTiming();
        }
    }
    state.counters["helicopter"] = HelicopterFlying(world) ? 1 : 0;
    state.counters["refill"] = ChargeLuckyChanceManeger::ins->timer > 0 ? 1 : 0;
    state.counters["racing"] = scene.CarsRacing();
}
BENCHMARK(BM_FullLotFrameWithHelicopter)->Unit(benchmark::kMicrosecond);

}  // namespace
