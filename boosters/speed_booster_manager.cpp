/*
 * Keeps the double-speed time and the effects that go with it. A boost passes through
 * FreshStartIfIdle, which doubles the racing cars, then adds its seconds and ensures that one
 * Countdown routine runs; that routine takes a second off per step and ends in EndBooster, which
 * undoes the effects. remainingTime and isTimerRunning are separate state, because a resume can
 * set the time to 0 while the routine is still active. Label and music are held back in two flags
 * until a window closes.
 */
#include "boosters/speed_booster_manager.h"

#include <algorithm>
#include <climits>

#include "boosters/speed_booster_button_gui.h"
#include "boosters/speed_booster_gui_manager.h"
#include "boosters/time_away.h"
#include "core/diamond_manager.h"
#include "core/h_debug.h"
#include "core/uplayer_prefs.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "gameplay/car_controller.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_manager.h"
#include "hud/sound_manager.h"
#include "online/firebase_analytics.h"
#include "store/google_moblie_ad_script.h"

namespace {

constexpr const char* kClass = "SpeedBoosterManager";
constexpr int kNormalMusic = 0;
constexpr int kBoosterMusic = 1;
constexpr int kSpeedLabel = 0;

// SceneKey chooses between two keys, so loading and saving both have to come through here to meet
// the same value.
std::string_view Key() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::SpeedBoosterRemainingTime,
                                  ENUM_eventPrefsKeys::SpeedBoosterRemainingTime_e);
}

void PlayMusic(int track) {
    if (SoundManager::ins != nullptr) SoundManager::ins->PlayMusicByIndex(track);
}

}  // namespace

void SpeedBoosterManager::Awake() {
    engine::claimSingleton(ins, this);
    isTimerRunning = false;
}

// The countdown stops with the object; a later start must be able to run it again.
void SpeedBoosterManager::OnDisable() {
    isTimerRunning = false;
}

void SpeedBoosterManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

// Resolved anew at each use, because the handle gives null once the window is gone.
SpeedBoosterGuiManager* SpeedBoosterManager::Window() const {
    return speedBoosterGuiManager.get();
}

// With 2400 s stored and 300 s away the rest is 2100: a start cuts it to 1800, a resume keeps
// 2100. With 100 s stored the rest is -200 and becomes 0. Call it with pause false only while no
// countdown runs, since the cars are doubled here without a check.
void SpeedBoosterManager::LoadRemainingTime(bool pause) {
    const int stored = UplayerPrefs::GetInt(Key());
    // An absent value is a marker, not a time, so it is sorted out before the subtraction.
    const int rest = stored == UplayerPrefs::kAbsentInt ? 0 : stored - TimeAway::Seconds();
    if (rest <= 0) {
        remainingTime = 0;
        return;
    }
    if (pause) {
        remainingTime = rest;
        return;
    }
    remainingTime = std::min(rest, kMaxSeconds);
    // A restored booster doubles cars and estimate itself instead of using FreshStartIfIdle, so
    // neither flag is set and no label or music change falls due.
    if (auto* race = RacePathManager::ins) {
        for (CarController* car : race->RacingCars()) car->MakeCarsSpeedFaster();
        race->Make_x2_CoinPerSec();
    }
    StartCountdown();
}

void SpeedBoosterManager::SaveRemainingTime() {
    UplayerPrefs::SetInt(Key(), remainingTime);
}

void SpeedBoosterManager::BoostByLuckySpin() {
    BoostWithLabel("Speed_booster_by_lucky_spine");
}

void SpeedBoosterManager::GiveReward() {
    BoostByLuckySpin();
}

void SpeedBoosterManager::BoostByWatchingAd() {
    if (GoogleMoblieAdScript::ins == nullptr) {
        HDebug::Log(kClass, "no GoogleMoblieAdScript in the scene");
        return;
    }
    // The ad service outlives the scene: its answer may come after this booster is gone.
    GoogleMoblieAdScript::ins->ShowRewardBasedAd(
        [self = engine::handleOf(this)](bool success) {
            // Logged before the result is tested, so failed ads are recorded too.
            FirebaseAnalytics::LogEvent("Speed_booster_by_Ads", "Ads_Callback",
                                        std::string(success ? "True" : "False"));
            if (!success) return;
            if (SpeedBoosterManager* booster = self.get())
                booster->BoostByLuckySpin();
            else
                HDebug::Log(kClass, "the watched ad's boost has no SpeedBoosterManager left");
        });
}

void SpeedBoosterManager::BoostByUsingDiamond() {
    // Tested before the payment: with exactly 3 diamonds, a test after it would find the price
    // already gone.
    if (DiamondManager::quantity >= kDiamondPrice) BoostWithLabel("Speed_booster_by_diamond");
    // Too few diamonds: the payment opens the diamond shop and takes nothing.
    if (DiamondManager::ins != nullptr)
        (void)DiamondManager::ins->Reduce(kDiamondPrice);
    else
        HDebug::Log(kClass, "no DiamondManager in the scene");
}

void SpeedBoosterManager::BoostSpeed2XByTime(int seconds) {
    FirebaseAnalytics::LogEvent("Speed_booster_by_DailyReward");
    // Idleness has to be read before the seconds are added, as afterwards remainingTime is no
    // longer 0.
    const bool fresh = FreshStartIfIdle();
    SetTimerWithMin(seconds);
    if (fresh) DoubleTheEstimate();
}

void SpeedBoosterManager::BoostWithLabel(const char* event) {
    FirebaseAnalytics::LogEvent(event);
    getSpeedx2 = true;
    const bool fresh = FreshStartIfIdle();
    AddToRemainingTimeAndPlayTimer();
    if (fresh) DoubleTheEstimate();
}

// Idle is judged by the time left, not by the routine, so a resume that left 0 s counts as a fresh
// start.
bool SpeedBoosterManager::FreshStartIfIdle() {
    if (remainingTime > 0) return false;
    remainingTime = 0;
    firstTimeSpeedx2 = true;
    // While the countdown still runs (a resume left 0 s) the cars are doubled already; a second
    // call would give each a second trail.
    if (auto* race = RacePathManager::ins; race != nullptr && !isTimerRunning)
        for (CarController* car : race->RacingCars()) car->MakeCarsSpeedFaster();
    return true;
}

void SpeedBoosterManager::AddToRemainingTimeAndPlayTimer() {
    // 1500 becomes 1650, while 1700 would reach 1850 and becomes 1800.
    remainingTime = remainingTime + kBoostSeconds < kMaxSeconds ? remainingTime + kBoostSeconds
                                                                : kMaxSeconds;
    AfterTimeAdded();
}

void SpeedBoosterManager::SetTimerWithMin(int seconds) {
    // Summed in 64 bits, so a huge grant stops at INT_MAX instead of overflowing; negative seconds
    // count as 0.
    const long long sum = static_cast<long long>(remainingTime) + std::max(seconds, 0);
    remainingTime = static_cast<int>(std::min<long long>(sum, INT_MAX));
    AfterTimeAdded();
}

void SpeedBoosterManager::DoubleTheEstimate() {
    // A recount once the time is in, not a doubling: a resume that left 0 s keeps the doubled
    // estimate until its countdown's next step, and doubling it again would count the speed
    // twice.
    if (RacePathManager::ins != nullptr) RacePathManager::ins->CalculateCoinPerSec();
}

void SpeedBoosterManager::AfterTimeAdded() {
    SpeedBoosterGuiManager* window = Window();
    // The bar is brought up to date before SetRewardItems below, which compares it with the chest
    // margins.
    if (window != nullptr) window->SetTimerTextAndSlider(remainingTime);
    StartCountdown();
    // A hidden window is skipped here, as its OnEnable makes the chest pass when it opens.
    if (window != nullptr && window->gameObject().activeInHierarchy()) window->SetRewardItems();
}

void SpeedBoosterManager::PlayAnimaitionAndSoundAfterSpeedx2() {
    if (!getSpeedx2) return;
    // Cleared at once, so several boosts before one closing give one label and a second closing
    // gives none.
    getSpeedx2 = false;
    ParticleManager::ShowBoosterLabel(kSpeedLabel, kClass);
    if (!firstTimeSpeedx2) return;
    firstTimeSpeedx2 = false;
    PlayMusic(kBoosterMusic);
}

int SpeedBoosterManager::GetTurboSorting() {
    // After 199 comes 200; the next step would be 201 and wraps to 0.
    turboSorting = turboSorting + 1 > kTurboSortingMax ? 0 : turboSorting + 1;
    return turboSorting;
}

void SpeedBoosterManager::SetTurboSorting(int order) {
    turboSorting = std::clamp(order, 0, kTurboSortingMax);
}

void SpeedBoosterManager::StartCountdown() {
    // A second routine would take two seconds off per second.
    if (isTimerRunning) return;
    isTimerRunning = true;
    StartRoutine(Countdown());
}

// Works on the member itself, so seconds added or reloaded during the wait count from the next
// step on.
engine::Routine SpeedBoosterManager::Countdown() {
    while (true) {
        if (SpeedBoosterGuiManager* window = Window();
            window != nullptr && window->gameObject().activeInHierarchy())
            window->SetTimerTextAndSlider(remainingTime);
        co_await engine::wait::seconds(1);
        --remainingTime;
        if (SpeedBoosterButtonGui::ins != nullptr)
            SpeedBoosterButtonGui::ins->SetTimerText(remainingTime);
        // Tested after the decrement: a resume that left 0 goes to -1 and ends here.
        if (remainingTime <= 0) break;
    }
    EndBooster();
}

void SpeedBoosterManager::EndBooster() {
    // Time and flag are reset first, so the calls below already find the booster idle.
    remainingTime = 0;
    isTimerRunning = false;
    if (auto* race = RacePathManager::ins) {
        for (CarController* car : race->RacingCars()) car->MakeCarsSpeedNormal();
        // A recount, not a halving: a car that joined after a resume had taken the rest to 0
        // was counted single, and halving would take it below what the track earns.
        race->CalculateCoinPerSec();
    }
    turboSorting = 0;
    PlayMusic(kNormalMusic);
    if (SpeedBoosterButtonGui::ins != nullptr) SpeedBoosterButtonGui::ins->InactiveSpeedBooster();
}
