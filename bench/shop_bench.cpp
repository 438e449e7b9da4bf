// Building the car shop's rows when the window opens: one page of five rows, and every row of a
// 40-car table (a player who scrolled to the end and reopens the window).
#include <benchmark/benchmark.h>

#include "boosters/shop_gui_controller.h"
#include "boosters/shop_manager.h"
#include "core/car_repository.h"
#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scroll_rect.h"
#include "tests/support/test_world.h"

namespace {

constexpr int kLongTable = 40;

// The shipped car table, stretched to `cars` rows by repeating its last car, with the shop's
// manager and a closed shop window over a scroll list.
struct ShopScene {
    explicit ShopScene(int cars) {
        engine::Log::setEchoToStderr(false);
        UplayerPrefs::Configure(*tw.settings);
        tw.world.createObject("Core")->addComponent<CarRepository>();
        savedCars = CarRepository::cars;
        while (!CarRepository::cars.empty() && static_cast<int>(CarRepository::cars.size()) < cars) {
            STRUCT_car copy = CarRepository::cars.back();
            copy.index = static_cast<int>(CarRepository::cars.size());
            CarRepository::cars.push_back(copy);
        }
        CarRepository::carsLength = static_cast<int>(CarRepository::cars.size());
        tw.world.createObject("ShopManager")->addComponent<ShopManager>();
        window = tw.world.createObject("ShopWindow", nullptr, false);
        gui = window->addComponent<ShopGuiController>();
        gui->_scrollbar = tw.world.createObject("List", window)->addComponent<engine::ScrollRect>();
        tw.step(0.05);
    }
    ~ShopScene() {
        CarRepository::cars = savedCars;
        CarRepository::carsLength = static_cast<int>(savedCars.size());
        UplayerPrefs::Layer().ForgetConfiguration();
        engine::Log::setEchoToStderr(true);
    }

    TestWorld tw;
    engine::GameObject* window = nullptr;
    ShopGuiController* gui = nullptr;
    std::vector<STRUCT_car> savedCars;
};

// Opening builds the rows up to `lastLoadedCar`; closing (untimed) destroys them again.
void OpenAndClose(benchmark::State& state, int rows) {
    ShopScene scene(kLongTable);
    for (auto _ : state) {
        scene.gui->lastLoadedCar = rows;
        scene.window->setActive(true);
        benchmark::DoNotOptimize(ShopManager::ins->shopItemControllers.size());
        state.PauseTiming();
        scene.window->setActive(false);
        scene.tw.world.step(1.0 / 60);  // the destroyed rows go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ShopPageOfFive(benchmark::State& state) {
    OpenAndClose(state, ShopGuiController::kPageSize);
}

void BM_ShopEveryRowOfAFortyCarTable(benchmark::State& state) {
    OpenAndClose(state, kLongTable);
}

}  // namespace

BENCHMARK(BM_ShopPageOfFive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopEveryRowOfAFortyCarTable)->Unit(benchmark::kMicrosecond);
