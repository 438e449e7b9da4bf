// One encrypted write and read of the preference store on the SQLite device store, against a
// plain write of the same store, and against the same write with the DES key derived on every
// call (as a store without the key cache would pay it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "engine/crypto.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "engine/world.h"

namespace {

constexpr const char* kPassword = "TestPassw0rd!";
constexpr const char* kSalt = "SaltOf12Char";
constexpr const char* kKey = "coinQuantity";
constexpr const char* kValue = "123456789012";

// A world whose device store is a fresh SQLite file in the temporary folder.
struct BenchWorld {
    BenchWorld() {
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() /
                 ("drovalen-prefs-bench-" + std::to_string(seed()));
        store = std::make_shared<engine::SqliteKeyValueStore>(folder / "prefs.db");
        world.services().provide<engine::KeyValueStore>(store);
        UplayerPrefs::SetPasswordAndSalt(kPassword, kSalt);
    }
    ~BenchWorld() {
        world.services().provide<engine::KeyValueStore>(std::shared_ptr<engine::KeyValueStore>());
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    engine::World world;
    std::filesystem::path folder;
    std::shared_ptr<engine::SqliteKeyValueStore> store;
};

// E(text) with a PBKDF2 run of its own, byte for byte what the layer stores.
std::string EncryptDerivingTheKey(const std::string& text) {
    const auto salt = engine::crypto::bytesOf(kSalt);
    const auto key = engine::crypto::pbkdf2HmacSha1(kPassword, salt, 555, 8);
    const auto cipher =
        engine::crypto::desCbcEncrypt(key, salt.first(8), engine::crypto::bytesOf(text));
    engine::crypto::Bytes stored(salt.begin(), salt.end());
    stored.insert(stored.end(), cipher.begin(), cipher.end());
    return engine::crypto::base64Encode(stored);
}

void BM_PlainSet(benchmark::State& state) {
    BenchWorld bench;
    // Key and value of the lengths the enciphered entry has, so only the cipher work differs.
    const std::string key = EncryptDerivingTheKey(kKey);
    const std::string value = EncryptDerivingTheKey(kValue);
    for (auto _ : state) bench.store->set(key, value);
}
BENCHMARK(BM_PlainSet)->Unit(benchmark::kMicrosecond);

void BM_EncryptedSet(benchmark::State& state) {
    BenchWorld bench;
    for (auto _ : state) UplayerPrefs::SetString(kKey, kValue);
}
BENCHMARK(BM_EncryptedSet)->Unit(benchmark::kMicrosecond);

void BM_PlainGet(benchmark::State& state) {
    BenchWorld bench;
    const std::string key = EncryptDerivingTheKey(kKey);
    bench.store->set(key, EncryptDerivingTheKey(kValue));
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->get(key));
}
BENCHMARK(BM_PlainGet)->Unit(benchmark::kMicrosecond);

void BM_EncryptedGet(benchmark::State& state) {
    BenchWorld bench;
    UplayerPrefs::SetString(kKey, kValue);
    for (auto _ : state) benchmark::DoNotOptimize(UplayerPrefs::GetString(kKey));
}
BENCHMARK(BM_EncryptedGet)->Unit(benchmark::kMicrosecond);

void BM_EncryptedSetDerivingEveryCall(benchmark::State& state) {
    BenchWorld bench;
    if (EncryptDerivingTheKey(kKey) != UplayerPrefs::Layer().Encrypt(kKey)) {
        state.SkipWithError("uncached encipherment differs from the layer's");
        return;
    }
    for (auto _ : state)
        bench.store->set(EncryptDerivingTheKey(kKey), EncryptDerivingTheKey(kValue));
}
BENCHMARK(BM_EncryptedSetDerivingEveryCall)->Unit(benchmark::kMicrosecond);

}  // namespace
