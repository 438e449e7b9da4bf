#pragma once

#include <string>

#include "boosters/tycoon_card_controller.h"

// The exchange-rate card. It shows 5 % a level while the gold price falls 300 coins (3 %) a level:
// the gold window shows the same 5 %.
class ExchangeRateController : public TycoonCardController {
  public:
    static inline ExchangeRateController* ins = nullptr;

    ExchangeRateController()
        : TycoonCardController(5.0f, static_cast<int>(ENUM_firstCarIndex::ExchangeRate)) {}
    std::string className() const override { return "ExchangeRateController"; }
    void Awake() override;
    void OnDestroy() override;

  protected:
    ENUM_tycoonBoosterType Type() const override { return ENUM_tycoonBoosterType::exchangeRate; }
    void Apply(TycoonBoosterManager& manager) override;
};
