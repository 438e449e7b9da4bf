#pragma once

#include "engine/behaviour.h"

// The diamond shop's catalogue. Without a server in this build the catalogue never loads.
class DiamondShopNewManager : public engine::Behaviour {
  public:
    static inline DiamondShopNewManager* ins = nullptr;

    bool resultLoaded = false;

    void Awake() override;
    void OnDestroy() override;

    // Asks the server for the catalogue unless it is loaded and fills the shop when it arrives.
    void LoadData();
};
