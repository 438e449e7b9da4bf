#pragma once

#include <string>

#include "core/enum_item_state.h"
#include "engine/game_object.h"
#include "engine/handle.h"

// One row of the car table; row k is car level k + 1. Copies are handed out, so callers hold
// snapshots of the row as it was when they asked.
struct STRUCT_car {
    int index = 0;  // the row's position, set at load
    std::string name;
    float initialSpeed = 0;         // speed before the permanent boosts
    float movementSpeed = 0;        // speed on the race track after the boosts
    double initialCoinEarning = 0;  // coins per lap before the earning step
    double coinEarning = 0;         // coins per lap after the earning step
    int xpEarning = 0;
    double initialCost = 0;  // coin price before the per-purchase rise
    int beingBoughtQuantity = 0;
    int diamondCost = 0;
    std::string hexColor;  // six hex digits, red, green, blue
    ENUM_itemState enumItemState = ENUM_itemState::interactable;
    std::string topDownView;    // template path of the racing car
    std::string isometricView;  // template path of the parked car
    engine::Handle<engine::GameObject> exhaustParticle;
    int ShadowFromSprite = 0;
    float xOffsetShadowSize = 0;
    float yOffsetShadowSize = 0;
    float xOffsetShadowAnchor = 0;
    float yOffsetShadowAnchor = 0;

    template <class V>
    void visitFields(V&& visit) {
        visit("index", index);
        visit("name", name);
        visit("initialSpeed", initialSpeed);
        visit("movementSpeed", movementSpeed);
        visit("initialCoinEarning", initialCoinEarning);
        visit("coinEarning", coinEarning);
        visit("xpEarning", xpEarning);
        visit("initialCost", initialCost);
        visit("beingBoughtQuantity", beingBoughtQuantity);
        visit("diamondCost", diamondCost);
        visit("hexColor", hexColor);
        visit("ShadowFromSprite", ShadowFromSprite);
        visit("xOffsetShadowSize", xOffsetShadowSize);
        visit("yOffsetShadowSize", yOffsetShadowSize);
        visit("xOffsetShadowAnchor", xOffsetShadowAnchor);
        visit("yOffsetShadowAnchor", yOffsetShadowAnchor);
    }
};
