/*
 * Converts event-key enum values to their stored texts and back through one table indexed by the
 * enum's number. Both directions read that table, so its order has to follow the enum's numbering,
 * or a value would silently get another key's text.
 */
#include "core/enum_event_prefs_keys.h"

#include <array>

namespace {

// Indexed by value.
constexpr std::array<std::string_view, kEventPrefsKeyCount> kNames = {
    "currentLevelIndex_e",
    "lastXpBar_e",
    "coinQuantity_e",
    "totalCoinQuantity_e",
    "DiamondQuantity_e",
    "GoldQuantity_e",
    "UndraggableCarsInParkingLotIndex_e",
    "CarsInTheParkingLot_e",
    "carBeingBaughtQuantity_e",
    "TimeInSecondWhenQuitting_e",
    "LatestCoinEstimation_e",
    "SpeedBoosterRemainingTime_e",
    "EarningBoosterRemainingTime_e",
    "AllCarsOffRate_e",
    "AllCarsSpeedRate_e",
    "EarningIncrease_e",
    "OfflineEarningIncrease_e",
    "carDiscountLastIndex_e",
    "BonusBoxInQueue_e",
    "RandomBoxInQueue_e",
    "LastFreeCar_e",
    "carCount_e",
    "LastShowFreeUpgrade_e",
    "FreeUpgradeEarnedTime_e",
    "RewardItemState_e",
    "LastShowRewardTime_e",
    "LastChargeChance_e",
    "CurrentTutorialState_e",
};

}  // namespace

std::string_view EventPrefsKeyName(ENUM_eventPrefsKeys key) {
    const int value = static_cast<int>(key);
    // A cast can bring in an int that names no member, so -1 or 28 yields an empty view instead of
    // an index outside the table.
    if (value < 0 || value >= kEventPrefsKeyCount) return {};
    return kNames[value];
}

std::optional<ENUM_eventPrefsKeys> EventPrefsKeyFromName(std::string_view name) {
    // The comparison is exact, suffix and case included: "coinQuantity" finds nothing, while
    // "coinQuantity_e" gives 2.
    for (int value = 0; value < kEventPrefsKeyCount; ++value)
        if (kNames[value] == name) return static_cast<ENUM_eventPrefsKeys>(value);
    return std::nullopt;
}
