#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Text;
}  // namespace engine

// The HUD's earnings-rate text: the factor by which the bought race-earning step and a running
// five-fold booster multiply a lap's coins. Nothing starts it yet, so the text stays empty.
class EarningIncreasementHudManager : public engine::Behaviour {
  public:
    static inline EarningIncreasementHudManager* ins = nullptr;
    static constexpr float kDelay = 0.3f;

    engine::Text* earningIncreasementRateHud = nullptr;

    std::string className() const override { return "EarningIncreasementHudManager"; }
    void Awake() override;
    void OnDestroy() override;

    // After 0.3 s writes "Earning x" and the factor: 1, plus the step's percentage / 100 when
    // one is bought, times 5 while the earnings booster has seconds left.
    engine::Routine SetEarningIncreasementHud();
    // The factor as of now.
    static float CurrentFactor();
};
