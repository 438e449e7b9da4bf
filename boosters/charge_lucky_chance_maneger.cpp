#include "boosters/charge_lucky_chance_maneger.h"

#include <nlohmann/json.hpp>

#include "core/h_debug.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"

namespace {

std::string_view Key() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::LastChargeChance,
                                  ENUM_eventPrefsKeys::LastChargeChance_e);
}

}  // namespace

void ChargeLuckyChanceManeger::Awake() {
    engine::claimSingleton(ins, this);
}

void ChargeLuckyChanceManeger::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ChargeLuckyChanceManeger::LoadLastChargeChance() {
    chance = kMaxChances;
    lastCharge = -1;
    const std::string text = UplayerPrefs::GetString(Key());
    if (text == UplayerPrefs::kAbsentText) return;
    const auto parsed = StoredText::ParseJson(Key(), text, "ChargeLuckyChanceManeger");
    if (!parsed) return;
    const auto& json = *parsed;
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() ||
        !json[1].is_number_integer()) {
        HDebug::Log("ChargeLuckyChanceManeger", "stored charges are not two integers");
        return;
    }
    const int stored = json[0].get<int>();
    if (stored > kMaxChances) return;
    chance = stored;
    lastCharge = json[1].get<int>();
}

void ChargeLuckyChanceManeger::SaveLastChargeChance() {
    UplayerPrefs::SetString(Key(), nlohmann::json::array({chance, lastCharge}).dump());
}
