#pragma once

#include "engine/behaviour.h"

// The diamond-shop front. It survives scene loads; other features only ask whether it exists.
class DiamondShopHudManager : public engine::Behaviour {
  public:
    static inline DiamondShopHudManager* ins = nullptr;

    void Awake() override;
    void OnDestroy() override;
};
