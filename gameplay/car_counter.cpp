#include "gameplay/car_counter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/player_level.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "online/in_game_notification.h"

namespace {

constexpr const char* kClass = "CarCounter";

// The stored array, or none when the text is not a JSON array of integers.
std::optional<std::vector<int>> ParseCounts(std::string_view key, const std::string& text) {
    const auto parsed = StoredText::ParseJson(key, text, kClass);
    if (!parsed || !parsed->is_array()) return std::nullopt;
    std::vector<int> counts;
    for (const auto& value : *parsed) {
        if (!value.is_number_integer()) return std::nullopt;
        counts.push_back(value.get<int>());
    }
    return counts;
}

}  // namespace

void CarCounter::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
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
    if (raceType != ENUM_raceType::central) {
        ++(*counts)[level - 1];
        return;
    }
    // The main game's achievement quests start at level index 8; cars made before do not count.
    if (PlayerLevel::Index() < kFirstCountingLevel) return;
    ++(*counts)[level - 1];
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
    const std::vector<int>& counts = *ArrayOf(GameManager::enumRaceType);
    UplayerPrefs::SetString(
        UplayerPrefs::SceneKey(ENUM_prefsKeys::carCount, ENUM_eventPrefsKeys::carCount_e),
        nlohmann::json(counts).dump());
    UplayerPrefs::SetInt(ENUM_prefsKeys::Drovalen, drovalen);
}

void CarCounter::LoadCarCounter() {
    const std::string_view key =
        UplayerPrefs::SceneKey(ENUM_prefsKeys::carCount, ENUM_eventPrefsKeys::carCount_e);
    std::vector<int>& counts = *ArrayOf(GameManager::enumRaceType);
    std::fill(counts.begin(), counts.end(), 0);
    const std::string text = UplayerPrefs::GetString(key);
    if (text != UplayerPrefs::kAbsentText) {
        const auto stored = ParseCounts(key, text);
        if (!stored) {
            HDebug::Log(kClass, "stored " + std::string(key) + " (" + StoredText::Preview(text) +
                                    ") is not a list of counts; read as no counts");
        } else {
            const std::size_t n = std::min(stored->size(), counts.size());
            std::copy_n(stored->begin(), n, counts.begin());
        }
    }
    const int merges = UplayerPrefs::GetInt(ENUM_prefsKeys::Drovalen);
    drovalen = merges == UplayerPrefs::kAbsentInt ? 0 : merges;
}
