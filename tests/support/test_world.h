#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics.h"
#include "engine/behaviour.h"
#include "engine/device_clock.h"
#include "engine/memory_key_value_store.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/world.h"

// A headless world for tests: an in-memory device store, a hand-driven device clock, recording
// analytics, the shipped data folder and settings, and a target frame rate of 40. Time moves only
// through step/stepFrames/runUntil, and the device clock moves with it by the same real time.
class TestWorld {
  public:
    static constexpr int kFrameRate = 40;

    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Frames of 1/40 s until `seconds` have passed (at least one frame for any positive time).
    void step(double seconds);
    void stepFrames(int frames);
    // Steps frame by frame until the predicate holds or maxSeconds have passed; returns whether
    // the predicate held (checked before the first frame too).
    bool runUntil(double maxSeconds, const std::function<bool()>& predicate);

    engine::GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    engine::GameObject* findByTag(std::string_view tag) const;
    // A new root object (or child of `parent`) carrying one behaviour of type T.
    template <class T, class... Args>
    T* spawn(std::string name, engine::GameObject* parent, Args&&... args) {
        return world.createObject(std::move(name), parent)
            ->addComponent<T>(std::forward<Args>(args)...);
    }

    engine::World world;
    std::shared_ptr<engine::MemoryKeyValueStore> store;
    std::shared_ptr<engine::ManualDeviceClock> clock;
    std::shared_ptr<engine::RecordingAnalytics> analytics;
    std::shared_ptr<engine::Resources> resources;
    std::shared_ptr<engine::Settings> settings;

  private:
    void frame(double seconds);
    // Runs frames until the predicate (when given) holds; returns whether it held.
    bool run(long frames, const std::function<bool()>& predicate);
};

// Records every hook it receives as "<label>.<Hook>" into a shared list, for order tests.
// `onHook` lets a test act from inside a hook (spawn, destroy, throw) after the call is recorded.
class Probe : public engine::Behaviour {
  public:
    using Record = std::shared_ptr<std::vector<std::string>>;

    Probe(Record record, std::string label) : record(std::move(record)), label(std::move(label)) {}

    std::string className() const override { return "Probe"; }

    void Awake() override { hit("Awake"); }
    void OnEnable() override { hit("OnEnable"); }
    void OnDisable() override { hit("OnDisable"); }
    void Start() override { hit("Start"); }
    void Update() override {
        if (recordFrames) hit("Update");
    }
    void LateUpdate() override {
        if (recordFrames) hit("LateUpdate");
    }
    void OnDestroy() override { hit("OnDestroy"); }
    void OnApplicationPause(bool paused) override { hit(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { hit("Quit"); }
    void OnMessage(std::string_view message) override { hit(std::string(message)); }

    Record record;
    std::string label;
    bool recordFrames = true;
    std::function<void(Probe&, const std::string& hook)> onHook;

  private:
    void hit(const std::string& hook) {
        record->push_back(label + "." + hook);
        // A copy: the callback may replace or clear itself.
        if (auto act = onHook) act(*this, hook);
    }
};
