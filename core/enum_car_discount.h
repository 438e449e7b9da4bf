#pragma once

// The car-discount steps by table position; the names hint at the shipped percentages, but the
// table's `percentage` is what counts. i_0 means none bought.
enum class ENUM_carDiscount : int {
    i_0 = -1,
    i_5 = 0,
    i_15 = 1,
    i_25 = 2,
    i_35 = 3,
    i_50 = 4,
    i_55 = 5,
    i_60 = 6,
    i_65 = 7,
    i_75 = 8,
    i_85 = 9,
};
