/*
 * Holds the wheel's chance count with the time of its last charge, and runs the countdown that
 * fills the count up again. SetTimer begins a fresh wait and CalculateChance resumes one after
 * loading; both go through StartTimer to a single Timer routine, which ends in Refilled. The text,
 * the badge and an open wheel are updated along the way. Changes stay in memory until
 * SaveLastChargeChance is called.
 */
#include "boosters/charge_lucky_chance_maneger.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "boosters/lucky_spin_mechanism.h"
#include "core/h_debug.h"
#include "core/stored_text.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "online/in_game_notification.h"

namespace {

constexpr const char* kClass = "ChargeLuckyChanceManeger";

std::string_view Key() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::LastChargeChance,
                                  ENUM_eventPrefsKeys::LastChargeChance_e);
}

// Why a stored pair cannot be used as it is; null when it can.
const char* Unusable(const nlohmann::ordered_json& json) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() ||
        !json[1].is_number_integer())
        return "are not two integers";
    // Read as long long so that a number too large for int fails the range checks below instead of
    // being cut to a plausible value.
    const long long count = json[0].get<long long>();
    const long long last = json[1].get<long long>();
    if (count < 0 || count > ChargeLuckyChanceManeger::kMaxChances) return "count outside 0 to 5";
    if (last < -1 || last > std::numeric_limits<int>::max()) return "time of the last charge out of range";
    if (count == 0 && last == -1) return "hold no chance and no refill";
    return nullptr;
}

void SpineFreeTag(bool shown) {
    InGameNotification* badges = InGameNotification::ins;
    if (badges == nullptr) {
        HDebug::Log(kClass, "no InGameNotification in the scene: the free-spin badge stays");
        return;
    }
    if (shown)
        badges->ShowSpineFreeTag();
    else
        badges->HideSpineFreeTag();
}

LuckySpinMechanism* OpenWheel() {
    LuckySpinMechanism* wheel = LuckySpinMechanism::ins;
    // A wheel that exists but is inactive counts as closed.
    return wheel != nullptr && wheel->gameObject().activeInHierarchy() ? wheel : nullptr;
}

}  // namespace

void ChargeLuckyChanceManeger::Awake() {
    engine::claimSingleton(ins, this);
}

void ChargeLuckyChanceManeger::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ChargeLuckyChanceManeger::SetTimer() {
    SpineFreeTag(false);
    const int now = TimeManager::CurrentTime_seconds();
    SetLastChargeTime(now);
    // The last charge time was just set to now, so this is the full 43200 seconds, shown as 12 :
    // 00 : 00.
    timer = GetLastChargeTime() - now + kRefillSeconds;
    if (OpenWheel() != nullptr) WriteText(CountdownText(timer));
    StartTimer();
}

void ChargeLuckyChanceManeger::CalculateChance() {
    // A timer other than -1 means a wait is already pending, which must not be restarted.
    if (GetLastChargeTime() == -1 || timer != -1 || GetCountChance() > 0) return;
    SpineFreeTag(false);
    // A clock set back would put the last charge ahead of now; the wait never exceeds 12 hours.
    timer = std::min(GetLastChargeTime() - TimeManager::CurrentTime_seconds() + kRefillSeconds,
                     kRefillSeconds);
    // With the last charge at second 1000 and the clock at 11800, the timer is 1000 - 11800 +
    // 43200 = 32400, nine hours.
    StartTimer();
}

void ChargeLuckyChanceManeger::StartTimer() {
    // A second routine would take two seconds off the timer each second; a running one simply goes
    // on with the new timer value.
    if (timerRunning_) return;
    timerRunning_ = true;
    StartRoutine(Timer());
}

engine::Routine ChargeLuckyChanceManeger::Timer() {
    while (true) {
        co_await engine::wait::seconds(1);
        --timer;
        if (timer <= 0) break;
        WriteText(CountdownText(timer));
    }
    // Cleared before the refill so that the next StartTimer can launch a routine again.
    timerRunning_ = false;
    Refilled();
}

void ChargeLuckyChanceManeger::Refilled() {
    // The last charge time keeps its old value; the restored count is what stops CalculateChance
    // from starting another wait.
    timer = -1;
    SetChanceCount(kMaxChances);
    WriteText(kFullText);
    SpineFreeTag(true);
    if (LuckySpinMechanism* wheel = OpenWheel()) {
        wheel->UpdateAdButtonInteractability();
        wheel->SetChancesText(kMaxChances);
    }
}

void ChargeLuckyChanceManeger::WriteText(const std::string& text) {
    if (timerText != nullptr) timerText->text = text;
}

std::string ChargeLuckyChanceManeger::CountdownText(int seconds) {
    const int hours = seconds / 3600;
    // For 3725 seconds: 1 hour, 62 - 60 = 2 minutes and 5 seconds, written 01 : 02 : 05.
    const int minutes = seconds / 60 - hours * 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Next Free Spin In %02d : %02d : %02d", hours, minutes,
                  seconds % 60);
    return buffer;
}

void ChargeLuckyChanceManeger::LoadLastChargeChance() {
    // Set first, so every rejected text below leaves these values standing.
    chance_LastCharge = {kMaxChances, -1};
    const std::string text = UplayerPrefs::GetString(Key());
    if (text != UplayerPrefs::kAbsentText) {
        const auto parsed = StoredText::ParseJson(Key(), text, kClass);
        if (!parsed) {
            HDebug::Log(kClass, "stored charges unreadable: five chances");
        } else if (const char* problem = Unusable(*parsed)) {
            HDebug::Log(kClass, std::string("stored charges ") + problem + ": five chances");
        } else {
            chance_LastCharge = {(*parsed)[0].get<int>(), (*parsed)[1].get<int>()};
        }
    }
    CalculateChance();
}

void ChargeLuckyChanceManeger::SaveLastChargeChance() {
    UplayerPrefs::SetString(Key(), nlohmann::json::array({GetCountChance(), GetLastChargeTime()}).dump());
}
