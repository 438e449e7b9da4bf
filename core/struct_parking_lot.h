#pragma once

#include <string>

// One parking-lot layout of the scene: its size class (a lot of class L has L + 3 slots) and the
// template the lot is built from.
struct STRUCT_parkingLot {
    int level = 0;
    std::string layoutTemplate;  // template path registered with the world
};
