#pragma once

// One player level of the level table; row k is level k + 1.
struct STRUCT_level {
    int index = 0;                  // the level number, set at load to the row's position + 1
    int parking_slots = 0;          // usable parking slots at this level
    int signs = 0;                  // race seats at this level
    int reward_diamond = 0;         // diamonds paid on reaching this level
    double reward_coin = 0;         // coins paid on reaching this level
    double xpNeededToNewLevel = 0;  // experience points needed to leave this level

    template <class V>
    void visitFields(V&& visit) {
        visit("index", index);
        visit("parking_slots", parking_slots);
        visit("signs", signs);
        visit("reward_diamond", reward_diamond);
        visit("reward_coin", reward_coin);
        visit("xpNeededToNewLevel", xpNeededToNewLevel);
    }
};
