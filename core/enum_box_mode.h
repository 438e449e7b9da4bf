#pragma once

// The kinds of box that drop onto the lot. The values are stored in the box queue, so they never
// change.
enum class ENUM_boxMode {
    _randomBox = 0,
    _bonusBox = 1,
    _shopBox = 2,
    _ultimateBox = 3,
    _rewardBox = 4,
    _firstCross = 5,
    _secondCross = 6,
};
