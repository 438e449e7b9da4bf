/*
 * Keeps one count per car level in three arrays, one for each race type, and moves the array of
 * the running game between memory and the preferences. ArrayOf picks the array for counting,
 * reading, saving and loading. Awake must size the main array before LoadCarCounter, which fills
 * existing entries and does not add any. LoadCarCounter has to run before SaveCarCounter and under
 * the same race type, because the save appends the surplus counts that the load set aside.
 */
#include "gameplay/car_counter.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/player_level.h"
#include "core/stored_counts.h"
#include "core/stored_int.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "online/in_game_notification.h"

namespace {

constexpr const char* kClass = "CarCounter";


}  // namespace

void CarCounter::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    // A negative carsLength would turn into a huge unsigned size, hence the floor of 0. With 0
    // entries no main-game level can be counted.
    counterCentralCar.assign(std::max(0, CarRepository::carsLength), 0);
}

void CarCounter::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

std::vector<int>* CarCounter::ArrayOf(ENUM_raceType raceType) {
    return const_cast<std::vector<int>*>(std::as_const(*this).ArrayOf(raceType));
}

const std::vector<int>* CarCounter::ArrayOf(ENUM_raceType raceType) const {
    switch (raceType) {
        case ENUM_raceType::central:
            return &counterCentralCar;
        case ENUM_raceType::space:
            return &counterSpaceCar;
        case ENUM_raceType::thunder:
            return &counterThunderCar;
    }
    return nullptr;
}

int CarCounter::GetCountCarByIndex(int level, ENUM_raceType raceType) const {
    const std::vector<int>* counts = ArrayOf(raceType);
    if (counts == nullptr || level < 1 || level > static_cast<int>(counts->size())) return 0;
    return (*counts)[level - 1];
}

void CarCounter::SetCountCarByIndex(int level, ENUM_raceType raceType) {
    std::vector<int>* counts = ArrayOf(raceType);
    if (counts == nullptr || level < 1 || level > static_cast<int>(counts->size())) return;
    // Event cars skip both the player-level gate and the badge re-check below.
    if (raceType != ENUM_raceType::central) {
        ++(*counts)[level - 1];
        return;
    }
    // The main game's achievement quests start at level index 8; cars made before do not count.
    if (PlayerLevel::Index() < kFirstCountingLevel) return;
    ++(*counts)[level - 1];
    // The entry is raised first, so a re-check that reads the counts sees the new car.
    if (InGameNotification::ins != nullptr)
        InGameNotification::ins->CheckComplateAchievmentQuest(level);
}

void CarCounter::SetCountDrovalen() {
    ++drovalen;
}

void CarCounter::ResetDrovalen() {
    drovalen = 0;
}

void CarCounter::SaveCarCounter() {
    UplayerPrefs::SetInt(ENUM_prefsKeys::Drovalen, drovalen);
    // Without a car table there are no counts to write, only the stored ones to keep.
    if (CarRepository::carsLength <= 0) {
        HDebug::Log(kClass, "no car table is loaded; the stored car counts are kept");
        return;
    }
    // The counts of levels the car table lacks go back as they were read.
    std::vector<int> counts = *ArrayOf(GameManager::enumRaceType);
    // The load split the list exactly at the array's length, so appending the tail puts each count
    // back at entry level - 1.
    counts.insert(counts.end(), storedBeyondTable_.begin(), storedBeyondTable_.end());
    UplayerPrefs::SetString(
        UplayerPrefs::SceneKey(ENUM_prefsKeys::carCount, ENUM_eventPrefsKeys::carCount_e),
        nlohmann::json(counts).dump());
}

void CarCounter::LoadCarCounter() {
    const std::string_view key =
        UplayerPrefs::SceneKey(ENUM_prefsKeys::carCount, ENUM_eventPrefsKeys::carCount_e);
    std::vector<int>& counts = *ArrayOf(GameManager::enumRaceType);
    std::fill(counts.begin(), counts.end(), 0);
    storedBeyondTable_.clear();
    const std::string text = UplayerPrefs::GetString(key);
    if (text != UplayerPrefs::kAbsentText) {
        // A text that is no list of counts is logged by the read and counts nothing.
        if (const auto stored = StoredCounts::Parse(key, text, kClass)) {
            // With 15 event levels and 20 stored counts, n is 15 and the last 5 go to the tail.
            // With 10 stored, entries 10 to 14 keep the 0 from the fill above.
            const std::size_t n = std::min(stored->size(), counts.size());
            std::copy_n(stored->begin(), n, counts.begin());
            storedBeyondTable_.assign(stored->begin() + static_cast<std::ptrdiff_t>(n),
                                      stored->end());
        }
    }
    // A negative stored number also becomes 0.
    drovalen = std::max(0, ReadStoredInt(PrefsKeyName(ENUM_prefsKeys::Drovalen), kClass).value_or(0));
}
