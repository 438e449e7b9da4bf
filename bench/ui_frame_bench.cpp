/*
 * Times one world step on a crowded UI scene, once idle and once with a tap in the frame. Each
 * benchmark builds its own world with buildScene, runs one frame untimed so that first-frame work
 * stays out of the figure, and then times steps of 1/60 s. The difference between the two results
 * is the price of the pointer handling.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"

namespace {

// The HUD and board of a busy screen: 100 buttons with a label each (200 UI elements) in a grid,
// and 50 racing cars whose animators run a looping lap along a track with an event per lap.
void buildScene(engine::World& world) {
    engine::GameObject* canvasObject = world.createObject("Canvas");
    canvasObject->addComponent<engine::RectTransform>();
    canvasObject->addComponent<engine::Canvas>();
    engine::GameObject* grid = world.createObject("Grid", canvasObject);
    grid->addComponent<engine::RectTransform>()->stretchToParent();
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = {90, 60};
    layout->spacing = {6, 6};
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* buttonObject = world.createObject("Button" + std::to_string(i), grid);
        buttonObject->addComponent<engine::RectTransform>();
        buttonObject->addComponent<engine::Image>()->sprite = "button";
        buttonObject->addComponent<engine::Button>()->onClick.addListener([] {});
        engine::GameObject* label = world.createObject("Label", buttonObject);
        label->addComponent<engine::RectTransform>()->stretchToParent();
        label->addComponent<engine::Text>("<color=#FFD700>x5</color> " + std::to_string(i));
    }

    engine::AnimatorState round;
    round.name = "Round";
    round.length = 60;
    round.loop = true;
    round.events = {engine::AnimationEvent{30, "lap"}};
    // A closed rectangle, its last point equal to its first, so a looping car does not jump at the
    // seam. The lap is 4 + 6 + 4 + 6 = 20 units long, and the event at 30 falls halfway through
    // the length of 60.
    round.path = engine::Polyline({{-2, -3, 0}, {2, -3, 0}, {2, 3, 0}, {-2, 3, 0}, {-2, -3, 0}});
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* car = world.createObject("Car" + std::to_string(i));
        auto* animator = car->addComponent<engine::Animator>();
        animator->addState(round);
        animator->onEvent("lap", [] {});
        // The start offsets spread the cars over the lap: car 0 gets 0, car 25 gets 0.5 and car 49
        // gets 0.98.
        animator->Play("Round", static_cast<float>(i) / 50);
        // Speeds cycle through 1, 1.1, 1.2, 1.3 and 1.4, so the cars drift apart instead of
        // keeping a fixed distance.
        animator->speed = 1 + static_cast<float>(i % 5) / 10;
    }
}

void BM_UiFrame(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::World world;
    buildScene(world);
    engine::Input::of(world);
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The same frame with a tap on a button in it: two UI raycasts and a click.
void BM_UiFrameWithTap(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::World world;
    buildScene(world);
    engine::Input& input = engine::Input::of(world);
    world.step(1.0 / 60);
    for (auto _ : state) {
        // Press and release at one point, both before the step, give each timed frame one whole
        // tap.
        input.pointerDown({100, 100});
        input.pointerUp({100, 100});
        world.step(1.0 / 60);
    }
}
BENCHMARK(BM_UiFrameWithTap)->Unit(benchmark::kMicrosecond);

}  // namespace
