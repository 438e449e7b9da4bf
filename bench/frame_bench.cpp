#include <benchmark/benchmark.h>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

struct Ticker : engine::Behaviour {
    long ticks = 0;
    void Update() override { ++ticks; }
};

engine::Routine everyFrame(long* counter) {
    while (true) {
        ++*counter;
        co_await engine::wait::nextFrame();
    }
}

engine::Routine everyFewSeconds(long* counter, double seconds) {
    while (true) {
        co_await engine::wait::seconds(seconds);
        ++*counter;
    }
}

// One frame of a world with 1,000 active objects, each with a behaviour doing a trivial Update,
// and 100 running routines: half wait a frame in a loop, half a few seconds.
void BM_WorldStep(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::World world;
    world.time().targetFrameRate = 40;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* parent = i % 10 == 0 ? nullptr : &tickers[(i / 10) * 10]->gameObject();
        tickers.push_back(
            world.createObject("obj" + std::to_string(i), parent)->addComponent<Ticker>());
    }
    long resumed = 0;
    for (int i = 0; i < 100; ++i) {
        if (i % 2 == 0)
            tickers[static_cast<std::size_t>(i * 10)]->StartRoutine(everyFrame(&resumed));
        else
            tickers[static_cast<std::size_t>(i * 10)]->StartRoutine(
                everyFewSeconds(&resumed, 1.0 + i % 5));
    }
    world.step(0.025);
    for (auto _ : state) world.step(0.025);
    benchmark::DoNotOptimize(resumed);
    state.counters["objects"] = 1000;
    state.counters["routines"] = 100;
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
