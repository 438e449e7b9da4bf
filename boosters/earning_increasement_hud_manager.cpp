/*
 * Combines the bought race-earning step and the running booster into one multiplier and writes it
 * to the HUD text. The factor is worked out after the delay, so it shows the state at the moment
 * of writing. Later changes appear only when the routine is started again.
 */
#include "boosters/earning_increasement_hud_manager.h"

#include "boosters/earning_booster_manager.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/race_earning_increase_repository.h"
#include "engine/singleton.h"
#include "engine/text.h"

namespace {

constexpr float kBoosterFactor = 5;

}  // namespace

void EarningIncreasementHudManager::Awake() {
    engine::claimSingleton(ins, this);
}

void EarningIncreasementHudManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine EarningIncreasementHudManager::SetEarningIncreasementHud() {
    co_await engine::wait::seconds(kDelay);
    if (earningIncreasementRateHud != nullptr)
        earningIncreasementRateHud->text =
            "Earning x" + TycoonBoosterManager::ShortestFloat(CurrentFactor());
}

float EarningIncreasementHudManager::CurrentFactor() {
    float factor = 1;
    if (const auto* steps = RaceEarningIncreaseRepository::ins) {
        // No step bought reads as index -1 and percentage 0: the factor stays 1.
        const float step = static_cast<float>(steps->GetCurrenItem().percentage) / 100;
        if (step > 0) factor = 1 + step;
    }
    // The booster multiplies the step's result instead of adding to it: a 20 % step with the
    // booster running gives 1.2 x 5 = 6.
    if (EarningBoosterManager::ins != nullptr && EarningBoosterManager::ins->remainingTime > 0)
        factor *= kBoosterFactor;
    return factor;
}
