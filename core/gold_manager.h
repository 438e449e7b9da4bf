#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"

// The gold balance and the price of gold in coins. Gold is bought with coins only (Exchange); the
// exchange-rate upgrade lowers the price by 300 coins a level.
class GoldManager : public engine::Behaviour {
  public:
    static inline GoldManager* ins = nullptr;

    static constexpr const char* kShortError = "CUSTOM ERROR! the gold quantity is negative!!!";
    static constexpr const char* kExchangeError =
        "CUSTOM ERROR! doesnt have eonugh coin to exchange with gold";
    static constexpr int kBaseRate = 10000;  // coins per gold without the upgrade

    static inline double quantity = 0;
    // Coins per gold: 10000 - 300 x the exchange-rate upgrade's level.
    static inline int exchangeRate = kBaseRate;

    struct Links {
        // GameHudController::SetGoldQuantitytext with the balance's text.
        std::function<void(const std::string&)> setGoldQuantityText;
    };
    Links links;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    // The scene's first price, from the upgrade level loaded by then.
    void Start() override;
    std::string className() const override { return "GoldManager"; }

    // Logs "Gold" / "Add" with the amount's text.
    void Add(double amount);
    // More than the balance raises kShortError and changes nothing; otherwise logs "Gold" /
    // "Reduce" with the amount's text.
    void Reduce(double amount);
    // Buys `gold` for exchangeRate x gold coins; short coins raise kExchangeError and change
    // nothing.
    void Exchange(double gold);
    // The most whole gold the coin balance buys.
    double MaxGoldCanExchange() const;
    bool HasEnoughCoinForExchange(double gold) const;
    // The price from TycoonBoosterManager's exchange-rate level (level 0 without the manager).
    // Run when the scene starts, when the gold is loaded, and when the upgrade is bought.
    void SetExchangeRate();

    // The running scene's gold key; absent reads 0. Also sets the price, because the upgrade's
    // level is loaded before the gold at scene start and at resume.
    void LoadGold();
    void SaveGold();
};
