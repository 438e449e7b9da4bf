#pragma once

#include <filesystem>
#include <memory>

#include "tests/support/test_world.h"

namespace engine {
class SqliteKeyValueStore;
}

// The main scene at its fullest, for the benchmarks and the effect-pool tests: a member at level
// 14 on the 13-slot lot, every one of the 10 race seats taken, a car box on each of the 3 other
// slots, and the laps' amount texts and coin bursts coming as the cars cross the finish line.
// With `onDisk` the device store is an SQLite file in a temporary folder, as in the game;
// otherwise in memory.
class FullLotScene {
  public:
    static constexpr int kLevel = 14;
    static constexpr int kSlots = 13;
    static constexpr int kSeats = 10;

    explicit FullLotScene(bool onDisk);
    ~FullLotScene();
    FullLotScene(const FullLotScene&) = delete;
    FullLotScene& operator=(const FullLotScene&) = delete;

    // Puts a fresh box on every slot that is not racing and holds no box any more (boxes open
    // by themselves after 7 s). Returns the boxes on the lot.
    int RefillBoxes();
    int BoxesOnLot() const;
    int CarsRacing() const;
    // Every effect at once: the turbo trail on each racing car, the earnings effect, and a coin
    // fly-in, a diamond fly-in and a booster label unless one of each is still under way.
    void KeepEffectsAlive();

    TestWorld game;

  private:
    std::filesystem::path folder_;
    std::shared_ptr<engine::SqliteKeyValueStore> disk_;
};
