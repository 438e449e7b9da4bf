#pragma once

#include <string>

#include "engine/behaviour.h"

// The running total of every coin credit since the scene started, and the delivery amount that
// the reward popup's free-delivery kind pays out. Nothing in the game prepares a delivery
// amount, so the payout stays 0; nothing is persisted.
class FreeDeliveryManager : public engine::Behaviour {
  public:
    static inline FreeDeliveryManager* ins = nullptr;

    double deliveryCoin = 0;  // sum of the coin credits since creation
    double getCoin = 0;       // the delivery amount on offer

    // The first instance wins; a later copy switches off its own component only, leaving the
    // object and its other components alone.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "FreeDeliveryManager"; }

    // Called by the coin balance for every credit, after the balance has changed.
    void AddToCoin(double coin);
    // Credits getCoin through the coin balance and clears it.
    void GetFreeDelivery();
};
