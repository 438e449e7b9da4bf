// One full save of the managers (GameManager::SaveToPrefab) on the SQLite device store, as the
// save loop, a pause and a quit run it; and, for comparison, one enciphered write per entry of the
// save list with values of the sizes a played game stores.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "boosters/charge_lucky_chance_maneger.h"
#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/speed_reward_manager.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/game_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/device_clock.h"
#include "engine/log.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "engine/world.h"
#include "store/ads_counter.h"
#include "store/big_sale_manager.h"

namespace {

constexpr const char* kPassword = "TestPassw0rd!";
constexpr const char* kSalt = "SaltOf12Char";

// A scene whose device store is a fresh SQLite file in the temporary folder, with every manager
// of the save list that the game has.
struct SaveScene {
    SaveScene() {
        engine::Log::setEchoToStderr(false);
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() /
                 ("drovalen-save-bench-" + std::to_string(seed()));
        store = std::make_shared<engine::SqliteKeyValueStore>(folder / "prefs.db");
        world.services().provide<engine::KeyValueStore>(store);
        world.services().provide<engine::DeviceClock>(
            std::make_shared<engine::ManualDeviceClock>());
        UplayerPrefs::SetPasswordAndSalt(kPassword, kSalt);
        add<TycoonBoosterManager>();
        add<SpeedBoosterManager>()->remainingTime = 1234;
        add<EarningBoosterManager>()->remainingTime = 567;
        add<AdsCounter>()->watchedAds = 3;
        add<ChargeLuckyChanceManeger>();
        add<BigSaleManager>();
        add<SpeedRewardManager>();
        manager = add<GameManager>();
    }
    ~SaveScene() {
        world.services().provide<engine::KeyValueStore>(std::shared_ptr<engine::KeyValueStore>());
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        engine::Log::setEchoToStderr(true);
    }
    template <class T>
    T* add() {
        return world.createObject("manager")->addComponent<T>();
    }

    engine::World world;
    std::filesystem::path folder;
    std::shared_ptr<engine::SqliteKeyValueStore> store;
    GameManager* manager = nullptr;
};

void BM_SaveToPrefab(benchmark::State& state) {
    SaveScene scene;
    for (auto _ : state) scene.manager->SaveToPrefab();
    state.counters["saves_wired"] = 0;
    for (const auto& step : scene.manager->saves) state.counters["saves_wired"] += step.run ? 1 : 0;
}
BENCHMARK(BM_SaveToPrefab)->Unit(benchmark::kMillisecond);

// What the save costs once all 21 entries write: one enciphered write each, the lot and the box
// queue as JSON of a full lot.
void BM_TwentyOneEncipheredWrites(benchmark::State& state) {
    SaveScene scene;
    const std::string lot =
        R"({"0":{"carIndex":12},"1":{"carIndex":11},"2":{"carIndex":12},"3":{"carIndex":9},)"
        R"("4":{"carIndex":10},"5":{"carIndex":12},"6":{"carIndex":8},"7":{"carIndex":11},)"
        R"("8":{"carIndex":7},"9":{"carIndex":12},"10":{"carIndex":10},"11":{"carIndex":9}})";
    const std::string counts = "[3,1,0,5,2,7,1,0,0,4,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";
    for (auto _ : state) {
        for (int i = 0; i < 21; ++i) {
            const std::string key = "SaveEntry" + std::to_string(i);
            if (i == 10)
                UplayerPrefs::SetString(key, lot);
            else if (i == 4)
                UplayerPrefs::SetString(key, counts);
            else
                UplayerPrefs::SetString(key, "123456789012345");
        }
    }
}
BENCHMARK(BM_TwentyOneEncipheredWrites)->Unit(benchmark::kMillisecond);

}  // namespace
