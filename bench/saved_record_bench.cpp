// The cloud-save record built from the store (GameDataJsonHandler::JsonToString), as each upload
// does it, on the SQLite device store of a full lot that has just saved: 41 enciphered reads and
// one JSON text.
#include <benchmark/benchmark.h>

#include "tests/support/full_lot_scene.h"
#include "core/game_data_json_handler.h"
#include "core/game_manager.h"

namespace {

void BM_JsonToString(benchmark::State& state) {
    FullLotScene scene(true);
    GameManager::ins->SaveToPrefab();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string record = GameDataJsonHandler::JsonToString();
        bytes = record.size();
        benchmark::DoNotOptimize(record);
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonToString)->Unit(benchmark::kMillisecond);

}  // namespace
