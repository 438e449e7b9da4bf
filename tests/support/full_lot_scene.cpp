/*
 * Builds a crowded main scene by writing a saved game first and then loading the scene over it, so
 * the cars come from the saved board. The constructor waits for the race to fill, puts boxes on
 * the slots left over and lets the laps run. RefillBoxes and KeepEffectsAlive can then be called
 * repeatedly to hold the scene at that load, since boxes open and effects end by themselves.
 */
#include "tests/support/full_lot_scene.h"

#include <algorithm>
#include <random>
#include <string>

#include "core/enum_box_mode.h"
#include "core/enum_prefs_keys.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_manager.h"
#include "store/member_ship_manager.h"

namespace {

// The racing cars are levels 11 to 20, the highest unlocked car 22; boxes bring level 16.
constexpr int kFirstRacingLevel = 11;
constexpr int kHighestCar = 22;
constexpr int kBoxLevel = 16;

// Maps slot to car level as JSON, from "1":11 up to "10":20.
std::string BoardJson() {
    std::string json = "{";
    for (int slot = 1; slot <= FullLotScene::kSeats; ++slot) {
        if (slot > 1) json += ",";
        json += "\"" + std::to_string(slot) + "\":" + std::to_string(kFirstRacingLevel + slot - 1);
    }
    return json + "}";
}

// Marks the same ten slots that BoardJson fills; the two must agree for each of those cars to
// race.
std::string RacingJson() {
    std::string json = "{";
    for (int slot = 1; slot <= FullLotScene::kSeats; ++slot) {
        if (slot > 1) json += ",";
        json += "\"" + std::to_string(slot) + "\":true";
    }
    return json + "}";
}

}  // namespace

FullLotScene::FullLotScene(bool onDisk) {
    engine::Log::setEchoToStderr(false);
    if (onDisk) {
        std::random_device seed;
        // The random suffix keeps runs on the same machine from sharing a folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("drovalen-full-lot-" + std::to_string(seed()));
        disk_ = std::make_shared<engine::SqliteKeyValueStore>(folder_ / "prefs.db");
        // Replaces the store before the seeding below, so the file is in place by the time the
        // scene loads.
        game.world.services().provide<engine::KeyValueStore>(disk_);
    }
    UplayerPrefs::Configure(*game.settings);
    // The saved game must be complete before loadScene.
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, kLevel);
    UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, kHighestCar);
    UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, BoardJson());
    UplayerPrefs::SetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex, RacingJson());

    MainScene::registerIn(game.world.scenes());
    game.world.scenes().loadScene(MainScene::kName);
    // A member: two more slots and two more seats, before the lot is built.
    if (MemberShipManager::ins != nullptr) MemberShipManager::ins->isMember = true;
    // Stops as soon as all ten seats are taken, or at the limit of 5.
    game.runUntil(5, [this] { return CarsRacing() >= kSeats; });
    RefillBoxes();
    // Long enough for every car to have crossed the finish line: texts and bursts are alive.
    game.step(10);
    RefillBoxes();
}

// The game member is declared first and so destroyed last, after disk_. It gets its memory store
// back here so that its teardown does not depend on the file, and disk_ is released before the
// folder is deleted.
FullLotScene::~FullLotScene() {
    if (disk_) {
        game.world.services().provide<engine::KeyValueStore>(game.store);
        disk_.reset();
        // The error_code overload reports a failed delete without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    engine::Log::setEchoToStderr(true);
}

int FullLotScene::RefillBoxes() {
    auto* lot = ParkingLotManager::ins;
    auto* boxes = BoxManager::ins;
    if (lot == nullptr || boxes == nullptr) return 0;
    // Slots 1 to 10 belong to the racing cars; only 11 to 13 are refilled.
    for (int slot = kSeats + 1; slot <= kSlots; ++slot) {
        const bool boxed = std::find(lot->carInBoxByLotIdex.begin(), lot->carInBoxByLotIdex.end(),
                                     slot) != lot->carInBoxByLotIdex.end();
        if (boxed) continue;
        // An opened box leaves a car behind. The car is deleted and its slot released, or the slot
        // would still count as taken and get no new box.
        if (lot->GetCarIndexBySlotIndex(slot) != -1) {
            lot->DeleteInstantiatedCarByLotIndex(slot);
            lot->RemoveUsedParkingLotIndex(slot);
        }
        if (!lot->IsDestinationFull(slot))
            boxes->InstantiateBox(kBoxLevel, ENUM_boxMode::_randomBox, slot);
    }
    return BoxesOnLot();
}

int FullLotScene::BoxesOnLot() const {
    return ParkingLotManager::ins != nullptr
               ? static_cast<int>(ParkingLotManager::ins->carInBoxByLotIdex.size())
               : 0;
}

int FullLotScene::CarsRacing() const {
    return RacePathManager::ins != nullptr ? RacePathManager::ins->GetCarInRace() : 0;
}

void FullLotScene::KeepEffectsAlive() {
    ParticleManager* effects = ParticleManager::ins;
    if (effects == nullptr || RacePathManager::ins == nullptr) return;
    // A car whose exhaust already has a child is skipped, so trails do not pile up on repeated
    // calls.
    for (CarController* car : RacePathManager::ins->RacingCars())
        if (car->exhaustPosition != nullptr && car->exhaustPosition->childCount() == 0)
            car->MakeCarsSpeedFaster();
    effects->playEarningsParticle();
    if (!effects->playCollectCoin) effects->CollectCoins(ENUM_coinParticleMode::topPos);
    // The fly-in is recognised by its object name; renaming that object would start a new one on
    // each call.
    if (game.findByName("DiamondCollect") == nullptr) effects->CollectDiamonds();
    if (effects->speedx2AnimLabel != nullptr && !effects->speedx2AnimLabel->activeSelf())
        ParticleManager::ShowBoosterLabel(0, "FullLotScene");
}
