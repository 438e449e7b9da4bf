#pragma once

#include <optional>
#include <string_view>

// The event game's twins of the main keys: each name is the main key's name followed by "_e".
// Only these 28 keys are kept apart per kind of scene; every other key is shared.
enum class ENUM_eventPrefsKeys : int {
    currentLevelIndex_e = 0,
    lastXpBar_e = 1,
    coinQuantity_e = 2,
    totalCoinQuantity_e = 3,
    DiamondQuantity_e = 4,  // never read: diamonds are shared; only reset with the others
    GoldQuantity_e = 5,
    UndraggableCarsInParkingLotIndex_e = 6,
    CarsInTheParkingLot_e = 7,
    carBeingBaughtQuantity_e = 8,
    TimeInSecondWhenQuitting_e = 9,
    LatestCoinEstimation_e = 10,
    SpeedBoosterRemainingTime_e = 11,
    EarningBoosterRemainingTime_e = 12,
    AllCarsOffRate_e = 13,
    AllCarsSpeedRate_e = 14,
    EarningIncrease_e = 15,
    OfflineEarningIncrease_e = 16,
    carDiscountLastIndex_e = 17,
    BonusBoxInQueue_e = 18,
    RandomBoxInQueue_e = 19,
    LastFreeCar_e = 20,
    carCount_e = 21,
    LastShowFreeUpgrade_e = 22,
    FreeUpgradeEarnedTime_e = 23,
    RewardItemState_e = 24,
    LastShowRewardTime_e = 25,
    LastChargeChance_e = 26,
    CurrentTutorialState_e = 27,
};

inline constexpr int kEventPrefsKeyCount = 28;

// The stored key text of a member; empty for a value out of range.
std::string_view EventPrefsKeyName(ENUM_eventPrefsKeys key);
// The member whose name is exactly `name`; none for any other text.
std::optional<ENUM_eventPrefsKeys> EventPrefsKeyFromName(std::string_view name);
