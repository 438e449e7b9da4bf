// What the window costs the machine per frame, in CPU time of the whole process, on the display
// it runs on (an X server without a graphics card is the case that matters: an idle game stays
// open for hours). Two figures from one run, on one window and one renderer:
//   - the game's frame of the fullest board: the renderer draws the scene into the canvas and the
//     canvas is shown, with the racing cars moving between frames (their logic outside the timing),
//     once the still pictures have settled;
//   - the floor: one full-window texture copied into the canvas and shown, the least any frame
//     can cost on this display;
// and their ratio, whose target is 1.5 or less. Needs an X display:
//   xvfb-run -s "-screen 0 540x960x24" build/release/bench/drovalen_render_bench
// On a busy machine repeat both, interleaved, and read the ratio of the medians:
//   ... drovalen_render_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/renderer.h"
#include "app/sdl_libraries.h"
#include "app/sdl_window.h"
#include "app/settled_pictures.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "tests/support/full_lot_scene.h"

namespace {

constexpr const char* kFrame = "BM_FullBoardFrame";
constexpr const char* kFloor = "BM_WindowCopyFloor";

// One window and renderer for both figures, made on first use.
struct Display {
    SdlLibraries libraries;
    SdlWindow window{"Drovalen render cost", 540, 960};
    Renderer renderer{window.renderer(), DROVALEN_FONT_PATH};

    static Display& get() {
        static Display display;
        return display;
    }
};

void BM_FullBoardFrame(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    Display& display = Display::get();
    FullLotScene scene(false);
    engine::Screen& screen = engine::Screen::of(scene.game.world);
    screen.width = display.window.pixelWidth();
    screen.height = display.window.pixelHeight();
    scene.game.step(2);  // the cars are out on the track
    long frames = 0;
    auto drawFrame = [&] {
        display.window.beginFrame();
        display.renderer.draw(scene.game.world);
        display.window.present();
    };
    // The steady state of a game left open: the lot's parked cars have settled into the cached
    // picture.
    for (long warm = 0; warm < 2 * SettledPictures::kFrames; ++warm) {
        scene.game.stepFrames(1);
        drawFrame();
    }
    const long repaintsBefore = display.renderer.stillCache().repaints();
    for (auto _ : state) {
        state.PauseTiming();
        scene.game.stepFrames(1);
        if (++frames % 200 == 0) scene.RefillBoxes();
        state.ResumeTiming();
        drawFrame();
    }
    state.counters["racing"] = scene.CarsRacing();
    state.counters["stillRepaints"] =
        static_cast<double>(display.renderer.stillCache().repaints() - repaintsBefore);
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WindowCopyFloor(benchmark::State& state) {
    Display& display = Display::get();
    SDL_Renderer* renderer = display.window.renderer();
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                          display.window.pixelWidth(), display.window.pixelHeight());
    if (picture == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetRenderTarget(renderer, picture);
    SDL_SetRenderDrawColor(renderer, 33, 38, 48, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        display.window.beginFrame();
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        display.window.present();
    }
    SDL_DestroyTexture(picture);
}
BENCHMARK(BM_WindowCopyFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The console's table, and each benchmark's CPU times per frame kept for the ratio. With
// --benchmark_repetitions (and --benchmark_enable_random_interleaving, so that both figures see
// the same load on a shared machine) the ratio is the one of the medians.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                cpuMs_[run.run_name.function_name].push_back(
                    run.GetAdjustedCPUTime() * 1e3 /
                    benchmark::GetTimeUnitMultiplier(run.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when both figures are there; 1 otherwise.
    int printRatio(std::ostream& out) const {
        const double frame = median(kFrame);
        const double floor = median(kFloor);
        if (!(frame > 0) || !(floor > 0)) {
            out << "the ratio needs both " << kFrame << " and " << kFloor << "\n";
            return 1;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(Display::get().window.renderer(), &info);
        const double ratio = frame / floor;
        const std::size_t runs = std::min(cpuMs_.at(kFrame).size(), cpuMs_.at(kFloor).size());
        out << "renderer " << (info.name ? info.name : "?") << ": full-board frame " << frame
            << " ms CPU, window copy floor " << floor << " ms CPU, ratio " << ratio
            << (runs > 1 ? " (medians of " + std::to_string(runs) + " runs; " : " (")
            << "target 1.5 or less: " << (ratio <= 1.5 ? "met" : "missed") << ")\n";
        return 0;
    }

  private:
    // 0 when the benchmark has no figure.
    double median(const std::string& name) const {
        const auto found = cpuMs_.find(name);
        if (found == cpuMs_.end() || found->second.empty()) return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> cpuMs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') {
        std::cerr << "drovalen_render_bench needs an X display; without one run it as\n"
                     "  xvfb-run -s \"-screen 0 540x960x24\" "
                  << argv[0] << "\n";
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int status = reporter.printRatio(std::cout);
    benchmark::Shutdown();
    return status;
}
