#include "boosters/speed_reward_manager.h"

#include <nlohmann/json.hpp>

#include "core/h_debug.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"

namespace {

std::string_view TimesKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::LastShowRewardTime,
                                  ENUM_eventPrefsKeys::LastShowRewardTime_e);
}

std::string_view StatesKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::RewardItemState,
                                  ENUM_eventPrefsKeys::RewardItemState_e);
}

// The three integers of a stored array, or nothing for an absent or malformed text.
std::optional<std::array<long long, 3>> ReadThree(std::string_view key) {
    const std::string text = UplayerPrefs::GetString(key);
    if (text == UplayerPrefs::kAbsentText) return std::nullopt;
    const auto parsed = StoredText::ParseJson(key, text, "SpeedRewardManager");
    if (!parsed) return std::nullopt;
    const auto& json = *parsed;
    if (!json.is_array() || json.size() != 3) {
        HDebug::Log("SpeedRewardManager", std::string(key) + " is not three integers");
        return std::nullopt;
    }
    std::array<long long, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!json[i].is_number_integer()) {
            HDebug::Log("SpeedRewardManager", std::string(key) + " is not three integers");
            return std::nullopt;
        }
        values[i] = json[i].get<long long>();
    }
    return values;
}

}  // namespace

void SpeedRewardManager::Awake() {
    engine::claimSingleton(ins, this);
}

void SpeedRewardManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void SpeedRewardManager::LoadLastShowTime() {
    lastShowRewardTime = {0, 0, 0};
    if (auto times = ReadThree(TimesKey())) lastShowRewardTime = *times;

    itemState.fill(ENUM_boosterRewardState::available);
    if (auto states = ReadThree(StatesKey())) {
        for (long long s : *states) {
            if (s < 0 || s > 2) {
                HDebug::Log("SpeedRewardManager", "a stored chest state is unknown");
                return;
            }
        }
        for (std::size_t i = 0; i < 3; ++i)
            itemState[i] = static_cast<ENUM_boosterRewardState>((*states)[i]);
    }
}

void SpeedRewardManager::SaveLastShowTime() {
    nlohmann::json times = nlohmann::json::array();
    for (long long t : lastShowRewardTime) times.push_back(t);
    nlohmann::json states = nlohmann::json::array();
    for (auto s : itemState) states.push_back(static_cast<int>(s));
    UplayerPrefs::SetString(TimesKey(), times.dump());
    UplayerPrefs::SetString(StatesKey(), states.dump());
}
