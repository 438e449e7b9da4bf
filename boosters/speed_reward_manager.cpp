/*
 * Keeps the claim time and state of the speed chests, looks up what each one pays and stores both
 * arrays as JSON text. ShouldShowItem turns a claimed chest back to available once its interval
 * has passed, and RewardButton hands the gift to the popup and restarts the interval. Changes stay
 * in memory until SaveLastShowTime runs, and LoadLastShowTime overwrites both arrays, so load
 * before changing anything that must last.
 */
#include "boosters/speed_reward_manager.h"

#include <nlohmann/json.hpp>

#include "boosters/enum_booster_reward.h"
#include "core/car_repository.h"
#include "core/h_debug.h"
#include "core/speed_reward_repository.h"
#include "core/stored_text.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "hud/congratulaton_maneger.h"

namespace {

constexpr const char* kClass = "SpeedRewardManager";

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
    // An absent value is normal before the first save, so it returns ahead of the parser and logs
    // nothing here.
    if (text == UplayerPrefs::kAbsentText) return std::nullopt;
    const auto parsed = StoredText::ParseJson(key, text, kClass);
    if (!parsed) return std::nullopt;
    const auto& json = *parsed;
    if (!json.is_array() || json.size() != 3) {
        HDebug::Log(kClass, std::string(key) + " is not three integers");
        return std::nullopt;
    }
    std::array<long long, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        // A float such as 2.0 is not an integer to the JSON library, so [1, 2.0, 3] is rejected as
        // a whole and no part of it is used.
        if (!json[i].is_number_integer()) {
            HDebug::Log(kClass, std::string(key) + " is not three integers");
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

bool SpeedRewardManager::ValidIndex(int index) const {
    if (index >= 0 && index < kChests) return true;
    HDebug::Log(kClass, "there is no speed chest " + std::to_string(index));
    return false;
}

ENUM_boosterRewardState SpeedRewardManager::ShouldShowItem(int index) {
    if (!ValidIndex(index)) return ENUM_boosterRewardState::notAvailable;
    const auto i = static_cast<std::size_t>(index);
    // The interval is checked only when the state is asked for; no timer runs. A chest claimed at
    // second 1000 is still notAvailable at 44199 and turns available at 44200, since 44200 - 1000
    // = 43200 meets the >=.
    if (itemState[i] == ENUM_boosterRewardState::notAvailable &&
        TimeManager::CurrentUTCTimeSeconds() - lastShowRewardTime[i] >= speedRewardInterval)
        itemState[i] = ENUM_boosterRewardState::available;
    return itemState[i];
}

float SpeedRewardManager::GetRewardMargin(int index) const {
    return ValidIndex(index) ? rewardMargin[static_cast<std::size_t>(index)] : 1.0f;
}

void SpeedRewardManager::ChangeItemState(ENUM_boosterRewardState state, int index) {
    if (ValidIndex(index)) itemState[static_cast<std::size_t>(index)] = state;
}

double SpeedRewardManager::GetGift(int index) const {
    if (!ValidIndex(index)) return 0;
    if (SpeedRewardRepository::ins == nullptr) {
        HDebug::Log(kClass, "no SpeedRewardRepository in the scene: the chests hold nothing");
        return 0;
    }
    const STRUCT_speedReward row =
        SpeedRewardRepository::ins->GetGiftByCarIndex(CarRepository::lastFreeCar);
    const double gifts[kChests] = {row.first_gift, row.second_gift, row.third_gift};
    return gifts[index];
}

bool SpeedRewardManager::RewardButton(int index) {
    if (!ValidIndex(index)) return false;
    // Checked before anything changes, so a missing popup leaves the state and claim time as they
    // were and the tap can be repeated.
    if (CongratulatonManeger::ins == nullptr) {
        HDebug::Log(kClass, "no CongratulatonManeger in the scene: the chest stays full");
        return false;
    }
    CongratulatonManeger::ins->SetSpeedBoosterRewardCongratuatonEvent(
        ENUM_boosterReward::speedBooster, GetGift(index));
    // State and time change together: with the state alone, a chest last claimed more than 43200
    // seconds ago would be offered again at the next ShouldShowItem.
    ChangeItemState(ENUM_boosterRewardState::notAvailable, index);
    UpdateLastShowTime(index);
    return true;
}

void SpeedRewardManager::UpdateLastShowTime(int index) {
    if (ValidIndex(index))
        lastShowRewardTime[static_cast<std::size_t>(index)] = TimeManager::CurrentUTCTimeSeconds();
}

void SpeedRewardManager::LoadLastShowTime() {
    // Reset first, so that loading again does not keep times from an earlier load when the key is
    // absent.
    lastShowRewardTime = {0, 0, 0};
    if (auto times = ReadThree(TimesKey())) lastShowRewardTime = *times;

    itemState.fill(ENUM_boosterRewardState::available);
    if (auto states = ReadThree(StatesKey())) {
        // All three states are checked before one is copied, so [0, 1, 5] leaves every chest
        // available instead of a mix. The times read above are kept.
        for (long long s : *states) {
            if (s < 0 || s > 2) {
                HDebug::Log(kClass, "a stored chest state is unknown");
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
    // States are stored as enum integers, so the enumerators' values are part of the save format;
    // renumbering them changes what existing saves mean.
    for (auto s : itemState) states.push_back(static_cast<int>(s));
    UplayerPrefs::SetString(TimesKey(), times.dump());
    UplayerPrefs::SetString(StatesKey(), states.dump());
}
