#pragma once

#include <string>

#include "boosters/tycoon_card_controller.h"

// The offline-earnings card: 2.5 % more for the time away a level, used at the next computation.
class OfflineEarningGuiController : public TycoonCardController {
  public:
    static inline OfflineEarningGuiController* ins = nullptr;

    OfflineEarningGuiController()
        : TycoonCardController(2.5f, static_cast<int>(ENUM_firstCarIndex::OfflineEarning)) {}
    std::string className() const override { return "OfflineEarningGuiController"; }
    void Awake() override;
    void OnDestroy() override;

  protected:
    ENUM_tycoonBoosterType Type() const override { return ENUM_tycoonBoosterType::offlineEarning; }
    void Apply(TycoonBoosterManager& manager) override;
};
