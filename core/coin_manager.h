#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

// The coin balance and the total of every coin ever earned. Both are static so that any part of
// the game can read them; they change only through Add and Reduce, which also refresh the top
// bar. The main game and the event game keep their coins under their own keys.
class CoinManager : public engine::Behaviour {
  public:
    static inline CoinManager* ins = nullptr;

    static constexpr const char* kShortError = "CUSTOM ERROR! the coin quantity is negative!!!";
    static constexpr double kAddDelaySeconds = 1.2;  // game seconds
    static constexpr const char* kMainDefault = "20000";
    static constexpr const char* kEventDefault = "2000";

    static inline double quantity = 0;
    // Every coin added, never reduced (a negative amount added lowers it like the balance).
    static inline double totalCoinEarned = 0;

    // Calls into the top bar, the coin counter, the buy button and the free delivery, filled by
    // the parts that own them; an empty link is logged as not built yet.
    struct Links {
        // CoinCounterHandler: the balance before a gain and its leading digits
        // (CommonFunctions::GetCoinQuantity), then ShowCoinCounter once the balance has grown.
        std::function<void(double oldQuantity, int oldQuantityUnit)> counterFrom;
        std::function<void()> showCoinCounter;
        // GameHudController::SetAddCoinText and SetCoinText, with the balance's text.
        std::function<void(const std::string&)> setAddCoinText;
        std::function<void(const std::string&)> setCoinText;
        // The buy button checks again whether its car is affordable.
        std::function<void()> checkBuyButton;
        // FreeDeliveryManager::AddToCoin with the amount added.
        std::function<void(double)> addToFreeDelivery;
    };
    Links links;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "CoinManager"; }

    // Adds `amount` (a negative one too) to the balance and to the total earned.
    void Add(double amount);
    // Takes `amount` off the balance. More than the balance raises kShortError and changes
    // nothing, so a caller's following steps (the grant) do not run.
    void Reduce(double amount);
    // Timed routine for the caller to start: 1.2 s of game time, then Add(amount).
    engine::Routine AddCoinDelay(double amount);

    // The balance and the total from the running scene's keys: an absent balance is 20000 coins
    // in the main game and 2000 in the event game, an absent total 0; a text that is not a number
    // reads 0 and is logged.
    void LoadLatestAndTotalCoin();
    // Both as whole-number text, rounded.
    void SaveLatestAndTotalCoin();
};
