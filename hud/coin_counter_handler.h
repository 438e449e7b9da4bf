#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

// Counts the main coin display up after a gain. The shown number is the amount's leading digits
// (CommonFunctions::GetCoinQuantity); every 0.1 s it grows by the largest step of 100000, 10000,
// 1000, 100, 10 or 1 that the remaining difference exceeds (1 when it exceeds none), and the end
// is always the full balance text. A gain also plays the "GetCoin" bump, at most once per
// fireTime.
//
// The coin balance drives it: before each gain it stores the balance in `oldQuantity` and its
// leading digits in `oldQuantityUnit`, adds, then calls ShowCoinCounter.
class CoinCounterHandler : public engine::Behaviour {
  public:
    static inline CoinCounterHandler* ins = nullptr;

    static constexpr double kStepSeconds = 0.1;
    static constexpr const char* kBumpState = "GetCoin";

    engine::Text* coinText = nullptr;
    double oldQuantity = 0;
    std::int32_t oldQuantityUnit = 0;
    std::int32_t newQuantityUnit = 0;
    float fireTime = 0.3f;
    bool stopAnimation = false;  // the bump is blocked; a gain meanwhile keeps the old target
    bool counter = false;        // the counting routine runs
    engine::Animator* anim = nullptr;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    // Counting and the bump stop with the object; the next gain starts them afresh.
    void OnDisable() override;
    std::string className() const override { return "CoinCounterHandler"; }

    void ShowCoinCounter();

  private:
    engine::Routine ReleaseBump();
    engine::Routine CountUp();
    // The text of one counting step: the digits with grouping and the unit of oldQuantity.
    std::string StepText() const;
};
