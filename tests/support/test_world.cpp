/*
 * Runs a world without a window, on an in-memory store, a hand-moved clock and recorded analytics,
 * with the real data and settings. Stepping, by seconds, by frames or until a condition holds,
 * ends in one loop that moves the clock and the world together.
 */
#include "tests/support/test_world.h"

#include <cmath>
#include <filesystem>

#include "core/h_debug.h"
#include "engine/log.h"

namespace {

engine::Settings shippedSettings() {
    const std::filesystem::path file = std::filesystem::path(DROVALEN_CONFIG_DIR) / "settings.json";
    std::error_code ec;
    // A missing file gives default settings, and the error code keeps the check from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    return engine::Settings::load(file, {});
}

}  // namespace

TestWorld::TestWorld()
    : store(std::make_shared<engine::MemoryKeyValueStore>()),
      clock(std::make_shared<engine::ManualDeviceClock>()),
      analytics(std::make_shared<engine::RecordingAnalytics>()),
      resources(std::make_shared<engine::Resources>(DROVALEN_DATA_DIR)),
      settings(std::make_shared<engine::Settings>(shippedSettings())) {
    engine::Log::clear();
    HDebug::InstallMask();
    world.time().targetFrameRate = kFrameRate;
    auto& services = world.services();
    // Each fake is registered under its interface for the game and under its own type for tests;
    // both names reach one object.
    services.provide<engine::KeyValueStore>(store);
    services.provide<engine::MemoryKeyValueStore>(store);
    services.provide<engine::DeviceClock>(clock);
    services.provide<engine::ManualDeviceClock>(clock);
    services.provide<engine::Analytics>(analytics);
    services.provide<engine::RecordingAnalytics>(analytics);
    services.provide<engine::Resources>(resources);
    services.provide<engine::Settings>(settings);
}

TestWorld::~TestWorld() = default;

void TestWorld::frame(double seconds) {
    // The clock moves first, so code that reads it during the frame sees the time the frame ends
    // at.
    clock->advance(seconds);
    world.step(seconds);
}

namespace {

long framesFor(double seconds) {
    // Written this way round, the test also turns NaN into 0 frames.
    if (!(seconds > 0)) return 0;
    // A part of a frame counts as a whole one: at 40 frames a second 0.2 s is 8 frames and 0.21 s
    // is 9. The small subtraction keeps a rounding error just above 8 from adding a ninth.
    return static_cast<long>(std::ceil(seconds * TestWorld::kFrameRate - 1e-9));
}

}  // namespace

bool TestWorld::run(long frames, const std::function<bool()>& predicate) {
    // Frame i ends at start + i/40 exactly, as World::advance does, so long runs do not drift.
    const double start = world.time().unscaledTime;
    for (long i = 1; i <= frames; ++i) {
        frame(start + static_cast<double>(i) / kFrameRate - world.time().unscaledTime);
        if (predicate && predicate()) return true;
    }
    return false;
}

void TestWorld::step(double seconds) {
    run(framesFor(seconds), nullptr);
}

void TestWorld::stepFrames(int frames) {
    run(frames, nullptr);
}

bool TestWorld::runUntil(double maxSeconds, const std::function<bool()>& predicate) {
    // A condition that already holds costs no frame. Unlike in run, the predicate must not be
    // empty.
    if (predicate()) return true;
    return run(framesFor(maxSeconds), predicate);
}

engine::GameObject* TestWorld::findByName(std::string_view name, bool includeInactive) const {
    return world.findByName(name, includeInactive);
}

engine::GameObject* TestWorld::findByTag(std::string_view tag) const {
    return world.findWithTag(tag);
}
