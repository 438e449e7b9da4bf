#pragma once

#include <array>

#include "core/enum_glory_ranking.h"

// The glory steps in ascending order of value. A step's position in that order (0 for i_0, 10
// for i_5000) is its glory position; the player works them downwards, one badge per step, and
// i_0 means all ten badges are collected.
class GlorySteps {
  public:
    static constexpr int kBadges = 10;
    static constexpr std::array<ENUM_gloryRanking, kBadges + 1> kAscending = {
        ENUM_gloryRanking::i_0,   ENUM_gloryRanking::i_1,    ENUM_gloryRanking::i_2,
        ENUM_gloryRanking::i_3,   ENUM_gloryRanking::i_5,    ENUM_gloryRanking::i_10,
        ENUM_gloryRanking::i_50,  ENUM_gloryRanking::i_100,  ENUM_gloryRanking::i_500,
        ENUM_gloryRanking::i_1000, ENUM_gloryRanking::i_5000,
    };

    // The glory position of a step; -1 for a value that is no step (a stored value out of range).
    static int PositionOf(ENUM_gloryRanking step);
    // Badges collected at this step: 10 - its position (0 at 5000, 10 at i_0); 0 for no step.
    static int CollectedAt(ENUM_gloryRanking step);
    static int ValueOf(ENUM_gloryRanking step) { return static_cast<int>(step); }
};
