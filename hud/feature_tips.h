#pragma once

#include "core/enum_prefs_keys.h"

// The one-time guide tips of four feature windows, shown when the window opens for the first
// time after its feature became available:
//
//   tip  window       scene      available when           key                      tour row
//   1    lucky spin   main only  flag 0 or level 4+       luckySpinTutorialState   19
//   2    quest        both       flag 1 or level 9+       questTutorialState       29
//   3    time warps   both       flag 2 or level 12+      warpTutorialState        39
//   4    leaderboard  main only  flag 4 or level 7+       tournamentTutorialState  26
//
// A tip shows only while its key reads exactly 1 (an absent key reads -1, a shown tip 0): the
// key becomes 0, the guide shows the tour row's text as a tip (not a tour step), and the
// feature flag of the tour is cleared.
class FeatureTips {
  public:
    struct Tip {
        int number;
        bool mainSceneOnly;
        int featureFlag;  // TutorialManager::GetItemState
        int level;        // the player level from which the feature is open anyway
        ENUM_prefsKeys key;
        int tourRow;
    };
    static const Tip& Of(int number);
    // Shows the tip when its conditions hold; returns whether it did.
    static bool Show(int number);
};
