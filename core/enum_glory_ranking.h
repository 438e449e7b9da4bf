#pragma once

// The glory ranks; each value is the rank number.
enum class ENUM_gloryRanking {
    i_0 = 0,
    i_1 = 1,
    i_2 = 2,
    i_3 = 3,
    i_5 = 5,
    i_10 = 10,
    i_50 = 50,
    i_100 = 100,
    i_500 = 500,
    i_1000 = 1000,
    i_5000 = 5000,
};
