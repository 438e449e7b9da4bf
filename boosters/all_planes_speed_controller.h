/*
 * Declares the card that plugs the all-cars speed booster into TycoonCardController, which is
 * given its type, its effect and its follow-up through the three protected overrides.
 */
#pragma once

#include <string>

#include "boosters/tycoon_card_controller.h"

// The all-cars speed card: 3 % faster racing cars a level.
class AllPlanesSpeedController : public TycoonCardController {
  public:
    // Claimed in Awake and released in OnDestroy; check for null before use.
    static inline AllPlanesSpeedController* ins = nullptr;

    AllPlanesSpeedController()
        : TycoonCardController(3.0f, static_cast<int>(ENUM_firstCarIndex::AllPlanesSpeed)) {}
    std::string className() const override { return "AllPlanesSpeedController"; }
    void Awake() override;
    void OnDestroy() override;

  protected:
    ENUM_tycoonBoosterType Type() const override { return ENUM_tycoonBoosterType::allplanesSpeed; }
    void Apply(TycoonBoosterManager& manager) override;
    void AfterPurchase() override;
};
