#pragma once

// The kind of reward the popup shows and pays.
enum class ENUM_congratulatonState {
    none = 0,
    luckyBonus = 1,
    timeWrap = 2,
    questBonu = 3,
    diamondShop = 4,
    otherShop = 5,
    boosterReward = 6,
    firstCrossReward = 7,
    secondCrossReward = 8,
    rewardBox = 9,
};
