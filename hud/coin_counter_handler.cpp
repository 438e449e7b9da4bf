#include "hud/coin_counter_handler.h"

#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "engine/animator.h"
#include "engine/singleton.h"
#include "engine/text.h"

namespace {

// The step for a remaining difference: the largest of 100000, 10000, 1000, 100 and 10 that it
// exceeds, else 1. At most ten steps per decimal digit, so a count ends within 60 steps.
std::int32_t StepFor(std::int64_t difference) {
    for (std::int32_t step : {100000, 10000, 1000, 100, 10})
        if (difference > step) return step;
    return 1;
}

}  // namespace

void CoinCounterHandler::Awake() {
    engine::claimSingleton(ins, this);
}

void CoinCounterHandler::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CoinCounterHandler::OnDisable() {
    // The routines stop with the object; a later gain must be able to start them again.
    counter = false;
    stopAnimation = false;
}

void CoinCounterHandler::ShowCoinCounter() {
    // Within fireTime of the last accepted gain the target stays; the count still ends on the
    // full balance text.
    if (stopAnimation) return;
    stopAnimation = true;
    if (anim != nullptr) anim->Play(kBumpState);
    newQuantityUnit = CommonFunctions::GetCoinQuantity(CoinManager::quantity);
    StartRoutine(ReleaseBump());
    if (!counter) {
        counter = true;
        StartRoutine(CountUp());
    }
}

engine::Routine CoinCounterHandler::ReleaseBump() {
    co_await engine::wait::seconds(fireTime);
    stopAnimation = false;
}

engine::Routine CoinCounterHandler::CountUp() {
    while (true) {
        co_await engine::wait::seconds(kStepSeconds);
        if (oldQuantityUnit >= newQuantityUnit) break;
        oldQuantityUnit += StepFor(static_cast<std::int64_t>(newQuantityUnit) - oldQuantityUnit);
        if (coinText != nullptr) coinText->text = StepText();
    }
    // Also when the balance passed into a longer unit: its leading digits are then smaller than
    // the old ones and the count ends at once.
    if (coinText != nullptr)
        coinText->text = CommonFunctions::GetShowableCoinWithUnit(CoinManager::quantity);
    counter = false;
}

std::string CoinCounterHandler::StepText() const {
    const int digits = static_cast<int>(CommonFunctions::FormatF0(oldQuantity).size());
    return CommonFunctions::FormatN0(oldQuantityUnit) +
           CommonFunctions::GetUnitByDigitCount(digits);
}
