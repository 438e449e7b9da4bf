/*
 * Searches kAscending for a step and counts badges from its position: i_5 is at 4, so 6 are
 * collected.
 */
#include "core/glory_steps.h"

int GlorySteps::PositionOf(ENUM_gloryRanking step) {
    for (int p = 0; p < static_cast<int>(kAscending.size()); ++p)
        if (kAscending[static_cast<std::size_t>(p)] == step) return p;
    return -1;
}

int GlorySteps::CollectedAt(ENUM_gloryRanking step) {
    const int position = PositionOf(step);
    return position < 0 ? 0 : kBadges - position;
}
