#pragma once

#include "engine/behaviour.h"

// The lucky wheel's charges and the time of the last charge.
class ChargeLuckyChanceManeger : public engine::Behaviour {
  public:
    static inline ChargeLuckyChanceManeger* ins = nullptr;

    static constexpr int kMaxChances = 5;

    int chance = kMaxChances;
    // The time of the last charge; -1 when no refill is pending.
    int lastCharge = -1;

    void Awake() override;
    void OnDestroy() override;

    // Reads the JSON array [chances, last charge]; absent, malformed or more than 5 charges give
    // 5 charges and no time.
    void LoadLastChargeChance();
    void SaveLastChargeChance();
};
