#pragma once

#include <string>

#include "engine/behaviour.h"

// The HUD's all-cars speed mark: after a speed purchase or the membership's start it waits 0.3 s
// and shows nothing new yet.
class AllPlanesSpeedHudController : public engine::Behaviour {
  public:
    static inline AllPlanesSpeedHudController* ins = nullptr;
    static constexpr float kDelay = 0.3f;

    std::string className() const override { return "AllPlanesSpeedHudController"; }
    void Awake() override;
    void OnDestroy() override;
    void SetAllPlanesSpeedHud();

  private:
    engine::Routine WaitAndShow();
};
