// What the main game costs a player's machine: one logic frame of the fullest board, one full
// save of it on the SQLite store, the start-up of the headless game to its first playable frame,
// and the headless game's peak memory over half an hour of play.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boosters/charge_lucky_chance_maneger.h"
#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_manager.h"
#include "core/game_manager.h"
#include "engine/game_object.h"
#include "tests/support/full_lot_scene.h"

namespace {

// Times one frame per iteration; every `every` frames `between` runs outside the timing.
template <class Between>
void TimeFrames(benchmark::State& state, FullLotScene& scene, long every, Between between) {
    long frames = 0;
    for (auto _ : state) {
        scene.game.stepFrames(1);
        if (++frames % every == 0) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
    }
}

// One frame of 25 ms: input, every behaviour, the racing cars' paths and triggers, routines and
// the end-of-frame destroys. Every 5 s of game time the boxes that opened are put back, outside
// the timing, so that the lot keeps its three boxes.
void BM_FullLotFrame(benchmark::State& state) {
    FullLotScene scene(false);
    TimeFrames(state, scene, 200, [&] { scene.RefillBoxes(); });
    state.counters["racing"] = scene.CarsRacing();
    state.counters["boxes"] = scene.BoxesOnLot();
}
BENCHMARK(BM_FullLotFrame)->Unit(benchmark::kMicrosecond);

// The same frame with every effect alive: warm pools after a minute of laps, the turbo trail on
// each racing car, the earnings effect, a coin and a diamond fly-in and a booster label, put back
// outside the timing whenever one has ended.
void BM_FullLotFrameWithEffects(benchmark::State& state) {
    FullLotScene scene(false);
    scene.game.step(50);
    scene.RefillBoxes();
    scene.KeepEffectsAlive();
    TimeFrames(state, scene, 40, [&] {
        scene.RefillBoxes();
        scene.KeepEffectsAlive();
    });
    state.counters["racing"] = scene.CarsRacing();
    state.counters["boxes"] = scene.BoxesOnLot();
}
BENCHMARK(BM_FullLotFrameWithEffects)->Unit(benchmark::kMicrosecond);

// The full-board frame while both boosters run and tick: the racing cars doubled with their
// trails, laps paying five-fold, the HUD timer and the countdowns' routines. The boosters are
// topped up outside the timing so that neither ends during the run.
void BM_FullLotFrameWithBoosters(benchmark::State& state) {
    FullLotScene scene(false);
    const auto topUp = [] {
        if (SpeedBoosterManager::ins != nullptr && SpeedBoosterManager::ins->remainingTime < 600)
            SpeedBoosterManager::ins->BoostSpeed2XByTime(1800);
        if (EarningBoosterManager::ins != nullptr)
            EarningBoosterManager::ins->BoostByLuckySpin(EarningBoosterManager::kMaxSeconds,
                                                         ENUM_RewardItems::bySpine);
    };
    topUp();
    TimeFrames(state, scene, 200, [&] {
        scene.RefillBoxes();
        topUp();
    });
    state.counters["racing"] = scene.CarsRacing();
    state.counters["speed"] =
        SpeedBoosterManager::ins != nullptr && SpeedBoosterManager::ins->isTimerRunning;
    state.counters["earnings"] =
        EarningBoosterManager::ins != nullptr && EarningBoosterManager::ins->isTimerRunning;
}
BENCHMARK(BM_FullLotFrameWithBoosters)->Unit(benchmark::kMicrosecond);

bool HelicopterFlying(engine::World& world) {
    for (const auto& root : world.roots())
        for (UfoController* heli : root->getComponentsInChildren<UfoController>(true))
            if (!heli->gameObject().isDestroyed()) return true;
    return false;
}

// The full-board frame while the bonuses run: a helicopter always in the air with its turning
// rotor (a new one is sent outside the timing once the last has flown off), the lucky wheel's
// refill counting down and the reward box's check waiting for its next look.
void BM_FullLotFrameWithHelicopter(benchmark::State& state) {
    FullLotScene scene(false);
    engine::World& world = scene.game.world;
    ChargeLuckyChanceManeger::ins->SetTimer();
    UfoManager::ins->InstantiateHelicopter(false);
    scene.game.stepFrames(2);
    long checks = 0;
    TimeFrames(state, scene, 40, [&] {
        if (!HelicopterFlying(world)) UfoManager::ins->InstantiateHelicopter(false);
        if (++checks % 5 == 0) scene.RefillBoxes();
    });
    state.counters["helicopter"] = HelicopterFlying(world) ? 1 : 0;
    state.counters["refill"] = ChargeLuckyChanceManeger::ins->timer > 0 ? 1 : 0;
    state.counters["racing"] = scene.CarsRacing();
}
BENCHMARK(BM_FullLotFrameWithHelicopter)->Unit(benchmark::kMicrosecond);

// GameManager::SaveToPrefab of the full board on the SQLite file, as the save loop, a pause and
// a quit run it.
void BM_FullSave(benchmark::State& state) {
    FullLotScene scene(true);
    for (auto _ : state) GameManager::ins->SaveToPrefab();
    state.counters["racing"] = scene.CarsRacing();
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

struct Run {
    double cpuSeconds = 0;
    nlohmann::json report;
};

// Runs the headless game to its end and returns its own CPU time (user and system, from process
// start) and its report.
Run RunHeadless(const std::filesystem::path& data, std::vector<std::string> extra) {
    const auto report = data / "report.json";
    std::vector<std::string> args{DROVALEN_HEADLESS, "--data", data.string(), "--report",
                                  report.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    Run run;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    std::ifstream in(report);
    run.report = nlohmann::json::parse(in, nullptr, false);
    return run;
}

std::filesystem::path ScratchFolder(const char* name) {
    std::random_device seed;
    return std::filesystem::temp_directory_path() /
           (std::string("drovalen-bench-") + name + "-" + std::to_string(seed()));
}

// From process start through the splash scene to the first frame of the main scene in which the
// loading overlay has gone, the lot stands, the seats are up and the buy button shows its car;
// the game's own waits and bar steps (the splash's 0.3 s, the overlay's 100 frames, the lot built
// 0.5 s after the scene starts) are frames stepped at once, so they cost only their frames' work;
// their game time is "playableGameSeconds". state.range(0): 0 a first start
// on an empty store, 1 a start on a played game's store. The time is the process's own CPU time
// up to that frame ("startupCpuMs"); the whole run's CPU, quit save included, is "processCpuMs".
void BM_StartupToPlayable(benchmark::State& state) {
    const auto folder = ScratchFolder("startup");
    if (state.range(0) == 1) RunHeadless(folder, {"--play", "--seconds", "600"});
    double startup = 0, process = 0, gameSeconds = 0;
    for (auto _ : state) {
        const Run run = RunHeadless(folder, {});
        if (!run.report.is_object() || !run.report["playable"].get<bool>()) {
            state.SkipWithError("the headless game did not become playable");
            break;
        }
        const double ms = run.report["startupCpuMs"].get<double>();
        state.SetIterationTime(ms / 1000);
        startup += ms;
        process += run.cpuSeconds * 1000;
        gameSeconds += run.report["playableSeconds"].get<double>();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["startupCpuMs"] = n > 0 ? startup / n : 0;
    state.counters["processCpuMs"] = n > 0 ? process / n : 0;
    state.counters["playableGameSeconds"] = n > 0 ? gameSeconds / n : 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_StartupToPlayable)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The headless game's peak resident memory (getrusage ru_maxrss) after half an hour of game time
// played by the scripted player.
void BM_PeakMemoryHalfHourOfPlay(benchmark::State& state) {
    const auto folder = ScratchFolder("memory");
    long peak = 0;
    for (auto _ : state) {
        const Run run = RunHeadless(folder, {"--play", "--seconds", "1800"});
        if (!run.report.is_object()) {
            state.SkipWithError("the headless game gave no report");
            break;
        }
        peak = run.report["peakRssKb"].get<long>();
        state.counters["gestures"] = run.report["gestures"].get<double>();
        state.counters["level"] = run.report["game"]["level"].get<double>();
    }
    state.counters["peakRssMB"] = peak / 1024.0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_PeakMemoryHalfHourOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
