// The game without a window: the splash scene, then the main scene on the saved game in a folder
// of its own, stepped at 40 frames a second as fast as the machine goes, optionally with the
// scripted player. The crash
// test kills it in the middle of play; the benchmarks read its start-up time and peak memory.
//
//   drovalen_headless --data DIR [--seconds S] [--play] [--clock-start UNIX] [--journal FILE]
//                     [--report FILE] [--no-quit]
//
//   --data DIR          the store (prefs.db) and the analytics log live in DIR
//   --seconds S         game seconds to run after the scene is playable (default 0: stop at the
//                       first playable frame)
//   --play              the scripted player plays
//   --clock-start UNIX  a device clock that starts at UNIX seconds and moves with the frames
//                       (default: the system clock)
//   --journal FILE      every change of the store is journaled to FILE (see JournaledStore)
//   --report FILE       a JSON report at the end, "-" for standard output
//   --no-quit           end without the quit save (as a killed game would)
//   --trace N           the player's last N gestures and the last N lines of the debug log go to
//                       standard error at the end
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop_services.h"
#include "app/game_scenes.h"
#include "app/start_checks.h"
#include "core/h_debug.h"
#include "engine/device_clock.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/scripted_player.h"
#include "tools/journaled_store.h"

namespace {

constexpr int kFrameRate = 40;
// A scene that is not playable after this long will not become playable.
constexpr double kPlayableLimitSeconds = 30;

struct Options {
    std::filesystem::path data;
    double seconds = 0;
    bool play = false;
    std::optional<double> clockStart;
    std::optional<std::filesystem::path> journal;
    std::optional<std::string> report;
    bool quit = true;
    int trace = 0;
};

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "drovalen_headless: " << problem << "\n"
              << "usage: drovalen_headless --data DIR [--seconds S] [--play] [--clock-start UNIX]"
                 " [--journal FILE] [--report FILE] [--no-quit] [--trace N]\n";
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--data")
                options.data = value();
            else if (arg == "--seconds")
                options.seconds = std::stod(value());
            else if (arg == "--play")
                options.play = true;
            else if (arg == "--clock-start")
                options.clockStart = std::stod(value());
            else if (arg == "--journal")
                options.journal = value();
            else if (arg == "--report")
                options.report = value();
            else if (arg == "--no-quit")
                options.quit = false;
            else if (arg == "--trace")
                options.trace = std::stoi(value());
            else
                usage("unknown option " + arg);
        } catch (const std::logic_error&) {
            usage(arg + " needs a number");
        }
    }
    if (options.data.empty()) usage("--data is required");
    return options;
}

double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long peakRssKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int run(const Options& options) {
    engine::Log::setEchoToStderr(false);
    long customErrors = 0;
    engine::Log::setSink([&customErrors](const std::string& line) {
        if (line.find("CUSTOM ERROR! ") != std::string::npos) {
            ++customErrors;
            std::cerr << line << "\n";
        }
    });

    engine::Settings settings;
    try {
        settings = StartChecks::LoadSettings({});
    } catch (const engine::SettingsError& e) {
        std::cerr << "drovalen_headless: " << e.what() << "\n";
        return 1;
    }

    engine::World world;
    std::shared_ptr<engine::ManualDeviceClock> manualClock;
    std::shared_ptr<engine::DeviceClock> clock;
    if (options.clockStart) {
        manualClock = std::make_shared<engine::ManualDeviceClock>(
            engine::ManualDeviceClock::fromUnix(*options.clockStart));
        clock = manualClock;
    } else {
        clock = std::make_shared<engine::SystemDeviceClock>();
    }
    std::filesystem::create_directories(options.data);
    DesktopServices::StoreWrapper journal;
    if (options.journal) {
        journal = [file = *options.journal](std::shared_ptr<engine::KeyValueStore> store) {
            return std::make_shared<JournaledStore>(std::move(store), file);
        };
    }
    DesktopServices::install(world, std::move(settings), options.data, clock, journal);
    world.time().targetFrameRate = kFrameRate;
    GameScenes::registerAll(world);
    if (const auto problem = StartChecks::MainSceneProblem(world)) {
        std::cerr << "drovalen_headless: " << *problem << "\n";
        return 1;
    }
    if (const auto notice = StartChecks::SavedGameNotice(world))
        std::cerr << "drovalen_headless: " << *notice << "\n";
    world.scenes().loadScene(GameScenes::kStartScene);

    ScriptedPlayer player(world);
    const double frame = 1.0 / kFrameRate;
    long frames = 0;
    const auto step = [&] {
        if (options.play) player.beforeFrame();
        if (manualClock) manualClock->advance(frame);
        world.step(frame);
        ++frames;
    };

    std::optional<double> startupCpu;
    while (!startupCpu && frames < kPlayableLimitSeconds * kFrameRate) {
        step();
        if (MainScenePlayable()) startupCpu = cpuMilliseconds();
    }
    const long playableFrame = frames;
    const long lastFrame = frames + static_cast<long>(options.seconds * kFrameRate + 0.5);
    while (startupCpu && frames < lastFrame) step();
    if (options.quit) world.quit();

    const GameSnapshot snapshot = GameSnapshot::Take();
    const nlohmann::json report{
        {"playable", startupCpu.has_value()},      {"playableFrame", playableFrame},
        // Game seconds of the start's timed waits and bar steps, which cost only their frames.
        {"playableSeconds", static_cast<double>(playableFrame) / kFrameRate},
        {"startupCpuMs", startupCpu.value_or(-1)}, {"frames", frames},
        {"peakRssKb", peakRssKilobytes()},         {"customErrors", customErrors},
        {"gestures", player.tally().gestures()},   {"game", snapshot.ToJson()}};
    if (options.report) {
        if (*options.report == "-") {
            std::cout << report.dump() << "\n";
        } else {
            std::ofstream(*options.report) << report.dump() << "\n";
        }
    }
    engine::Log::setSink({});
    if (options.trace > 0) {
        const auto tail = [&](const std::vector<std::string>& lines, const char* title) {
            std::cerr << title << "\n";
            const std::size_t n = static_cast<std::size_t>(options.trace);
            for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
                std::cerr << "  " << lines[i] << "\n";
        };
        tail(player.journal(), "gestures:");
        tail(engine::Log::lines(), "log:");
    }
    if (!startupCpu) {
        std::cerr << "drovalen_headless: the main scene was not playable after "
                  << kPlayableLimitSeconds << " s\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "drovalen_headless: " << e.what() << "\n";
        return 1;
    }
}
