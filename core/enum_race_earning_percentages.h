#pragma once

// The race-earning steps by table position; the names hint at the shipped percentages, but the
// table's `percentage` is what counts. i_0 means none bought.
enum class ENUM_raceEarningPercentages : int {
    i_0 = -1,
    i_5 = 0,
    i_10 = 1,
    i_20 = 2,
    i_40 = 3,
    i_70 = 4,
    i_110 = 5,
    i_160 = 6,
    i_225 = 7,
    i_500 = 8,
    i_1000 = 9,
};
