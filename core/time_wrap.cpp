/*
 * Turns a span of hours or days into coins at the current race income. The warps all end in
 * AddToCoinByHour, which pays through CoinManager, while the two getters only compute an amount.
 * Income and booster state are read anew at each call, so an amount shown earlier can differ from
 * the one paid.
 */
#include "core/time_wrap.h"

#include <cmath>

#include "boosters/earning_booster_manager.h"
#include "core/coin_manager.h"
#include "core/h_debug.h"
#include "gameplay/race_path_manager.h"

namespace {

// Has to match the factor held in incomePerSec, or dividing by it would not give back the
// unboosted income.
constexpr double kEarningBoosterFactor = 5;

// RacePathManager::incomePerSec, which holds the booster factors; 0 without a race.
double Income() {
    if (RacePathManager::ins != nullptr) return RacePathManager::ins->incomePerSec;
    HDebug::Log("TimeWrap", "no RacePathManager in the scene; the income is 0");
    return 0;
}

bool EarningBoosterRuns() {
    return EarningBoosterManager::ins != nullptr && EarningBoosterManager::ins->isTimerRunning;
}

}  // namespace

void TimeWrap::FourHourWrap() {
    AddToCoinByHour(4);
}

void TimeWrap::OneDayWrap() {
    AddToCoinByHour(24);
}

void TimeWrap::TwoDayWrap() {
    AddToCoinByHour(48);
}

void TimeWrap::DaysWarp(int days) {
    AddToCoinByHour(static_cast<float>(days) * 24);
}

void TimeWrap::HoursWarp(float hours) {
    AddToCoinByHour(hours);
}

void TimeWrap::AddToCoinByHour(float hours) {
    const float seconds = hours * 3600.0f;
    // An income of 10 over 4 hours gives 10 x 14400 = 144000 coins, or 28800 while the booster
    // runs.
    double coins = std::fabs(Income()) * seconds;
    if (EarningBoosterRuns()) coins /= kEarningBoosterFactor;
    if (CoinManager::ins == nullptr) {
        HDebug::Log("TimeWrap", "no CoinManager in the scene; the warp pays nothing");
        return;
    }
    CoinManager::ins->Add(coins);
}

double TimeWrap::GetCoinByDays(int days) {
    double coins = Income() * days * 86400.0;
    if (EarningBoosterRuns()) coins /= kEarningBoosterFactor;
    return coins;
}

double TimeWrap::GetCoinByHours(double hours) {
    double coins = std::fabs(Income()) * hours * 3600.0;
    if (EarningBoosterRuns()) coins /= kEarningBoosterFactor;
    return coins;
}
