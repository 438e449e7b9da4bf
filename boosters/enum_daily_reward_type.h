#pragma once

// What a daily-reward entry grants; stored as a bare integer, other values are skipped.
enum class ENUM_dailyRewardType {
    earningBoost = 1,
    speedBoost = 2,
    ultimateBox = 3,
    diamond = 4,
    bonusBox = 5,
    coins4h = 6,
    coins24h = 7,
    coins48h = 8,
};
