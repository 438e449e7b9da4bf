/*
 * Keeps one amount of gold, currentGold, and redraws the window from it. The buttons and SetMax go
 * through SetAmount, which holds the amount at 1 or more and calls UpdateStatistics for the cost,
 * the isAllowedToExchange flag and the texts. Typing runs from OnValueChange to
 * EndTriggerInputField, and refreshes are skipped while the field has focus. A held plus or minus
 * runs HoldRepeat, steered by holdActoin and ratioCount, which PointerUp and OnDisable clear.
 */
#include "hud/gold_hud_manager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "boosters/tycoon_booster_manager.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/gold_manager.h"
#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/singleton.h"
#include "engine/text.h"

namespace {

// The shortest text that reads back as the same float ("20", "2.5").
std::string FloatText(float value) {
    // to_chars writes no terminating zero, so the string is cut at result.ptr; the shortest form
    // of a float fits in 32 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PlainNumber(double value) {
    return CommonFunctions::FormatF0(value);
}

}  // namespace

void GoldHudManager::Awake() {
    engine::claimSingleton(ins, this);
    // A duplicate still finishes its creation step.
    UpdateStatistics();
}

void GoldHudManager::OnEnable() {
    if (ExchangeRateText != nullptr)
        ExchangeRateText->text = "(" + PlainNumber(GoldManager::exchangeRate);
    const int level = TycoonBoosterManager::ins != nullptr
                          ? TycoonBoosterManager::ins->exchangeRateCurrentLevel
                          : 0;
    if (ExchangeRateOffRate != nullptr) ExchangeRateOffRate->text = OffRateText(level);
}

void GoldHudManager::OnDisable() {
    // The repeat routine dies with the window; a hold must not carry over to the next opening.
    holdActoin = 0;
    ratioCount = 0;
}

void GoldHudManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

std::string GoldHudManager::OffRateText(int upgradeLevel) {
    const float percent =
        TycoonBoosterManager::CalculatePercentage(upgradeLevel, kPercentPerLevel).first;
    return FloatText(percent) + "%\nOFF";
}

void GoldHudManager::UpdateStatistics() {
    // The whole refresh is skipped, cost and button included, so that one coming from elsewhere
    // can't overwrite a half-typed number.
    if (goldToExchangeText != nullptr && goldToExchangeText->isFocused()) return;
    const double cost = currentGold * GoldManager::exchangeRate;
    isAllowedToExchange = CoinManager::quantity >= cost;
    if (ExchangeButton != nullptr) ExchangeButton->interactable = isAllowedToExchange;
    if (coinNeededText != nullptr)
        coinNeededText->text = CommonFunctions::GetShowableCoinWithUnit(cost);
    if (goldToExchangeText != nullptr)
        goldToExchangeText->setTextWithoutNotify(
            CommonFunctions::GetShowableCoinWithUnit(currentGold));
}

void GoldHudManager::SetAmount(double amount) {
    currentGold = amount < 1 ? 1 : amount;
    UpdateStatistics();
}

void GoldHudManager::AddOne(int ratio) {
    SetAmount(currentGold + ratio);
}

void GoldHudManager::ReduceOne(int ratio) {
    // A step larger than what is left would take the amount to 0 or below (and an exchange then
    // would pay the player coins): it stops at 1.
    SetAmount(currentGold - ratio);
}

// Integer division makes the step grow in blocks: repeats 1 to 4 give 1, 5 to 9 give 2 cubed = 8,
// 10 to 14 give 27.
int GoldHudManager::HoldStep(int repeats) {
    const int base = repeats / kRepeatsPerStep + 1;
    return base * base * base;
}

void GoldHudManager::HoldAddKey() {
    StartHold(1);
}

void GoldHudManager::HoldReduceKey() {
    StartHold(-1);
}

void GoldHudManager::StartHold(int direction) {
    holdActoin = direction;
    // One repeat at a time: a second press before the release restarts the wait.
    StopRoutine(holdButton);
    holdButton = StartRoutine(HoldRepeat());
}

engine::Routine GoldHudManager::HoldRepeat() {
    co_await engine::wait::seconds(kFirstRepeatSeconds);
    while (holdActoin != 0) {
        // Counted before the step is worked out, so the fifth repeat is the first to move by 8.
        ++ratioCount;
        const int step = HoldStep(ratioCount);
        if (holdActoin == 1) {
            AddOne(step);
        } else {
            // A step that would reach 0 or less lands on 1 and ends the repeat: 8 left with a step
            // of 8 becomes 1 here, while 9 left gets to 1 by plain subtraction.
            if (currentGold <= step) {
                SetAmount(1);
                co_return;
            }
            ReduceOne(step);
        }
        co_await engine::wait::seconds(kRepeatSeconds);
    }
}

void GoldHudManager::PointerUp() {
    holdActoin = 0;
    ratioCount = 0;
    StopRoutine(holdButton);
    holdButton = {};
}

void GoldHudManager::SetMax() {
    const double rate = GoldManager::exchangeRate;
    // Rounds down to keep the cost within the coins: 1050 coins at a rate of 100 give 10. A rate
    // of 0 or less can't be divided by sensibly and gives 1.
    SetAmount(rate > 0 ? std::floor(CoinManager::quantity / rate) : 1);
}

void GoldHudManager::SetMin() {
    SetAmount(1);
}

void GoldHudManager::Exchange() {
    // The coins may have changed since the last refresh (a lap, a purchase).
    UpdateStatistics();
    if (currentGold < 1 || !isAllowedToExchange) return;
    if (GoldManager::ins == nullptr) return;
    GoldManager::ins->Exchange(currentGold);
    SetAmount(1);
}

void GoldHudManager::OnValueChange() {
    if (goldToExchangeText == nullptr) return;
    // The shortened display text has to go before the edit, because TypedAmount turns a number
    // with a unit behind it into 1.
    goldToExchangeText->contentType = engine::InputField::ContentType::integerNumber;
    goldToExchangeText->setTextWithoutNotify(PlainNumber(currentGold));
}

double GoldHudManager::TypedAmount(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // The whole text must read as a finite number: an empty text, "12a" and "1e999" give 1, while
    // "12.9" passes and is cut to 12.
    if (end == begin || *end != '\0' || !std::isfinite(value)) return 1;
    const double whole = std::trunc(value);
    return whole < 1 ? 1 : whole;
}

void GoldHudManager::EndTriggerInputField() {
    if (goldToExchangeText == nullptr) return;
    currentGold = TypedAmount(goldToExchangeText->text());
    goldToExchangeText->contentType = engine::InputField::ContentType::standard;
    UpdateStatistics();
}
