#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

// The body of the gold exchange window: the amount of gold to buy (picked with plus and minus,
// which speed up while held, typed, or set to the least or the most the coins buy), its coin
// cost, the exchange rate with the upgrade's discount, and the exchange button. It lives on the
// window's object, so it wakes at the first opening; from then on every lap refreshes it.
//
// The amount is a whole number of at least 1: a minus that would go below 1 sets 1, a typed
// amount is cut to a whole number and anything below 1 (or not a number) becomes 1, and an
// exchange of less than 1 or with too few coins does nothing.
class GoldHudManager : public engine::Behaviour {
  public:
    static inline GoldHudManager* ins = nullptr;

    static constexpr double kFirstRepeatSeconds = 0.5;  // game time before a hold repeats
    static constexpr double kRepeatSeconds = 0.01;      // at most one repeat a frame
    static constexpr float kPercentPerLevel = 5;        // the discount shown per upgrade level
    static constexpr int kRepeatsPerStep = 5;           // repeats before the step grows

    engine::InputField* goldToExchangeText = nullptr;
    engine::Text* coinNeededText = nullptr;
    engine::Button* ExchangeButton = nullptr;
    engine::Text* ExchangeRateText = nullptr;
    engine::Text* ExchangeRateOffRate = nullptr;

    double currentGold = 1;
    bool isAllowedToExchange = false;
    int holdActoin = 0;  // 1 plus held, -1 minus held, 0 none
    int ratioCount = 0;  // repeats since the button went down
    engine::RoutineHandle holdButton;

    // The first instance wins; a later copy destroys its object and still refreshes once.
    void Awake() override;
    // The rate and discount texts.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string className() const override { return "GoldHudManager"; }

    // The cost of the amount, whether the coins cover it, the button and both texts. Nothing
    // while the amount is being typed.
    void UpdateStatistics();
    void AddOne(int ratio);
    void ReduceOne(int ratio);
    // Pointer down on plus / minus: after 0.5 s the amount moves by (repeats / 5 + 1)^3 every
    // 0.01 s until the pointer goes up (minus also stops at 1).
    void HoldAddKey();
    void HoldReduceKey();
    void PointerUp();
    // The most whole gold the coins buy (1 when not even one); the least, 1.
    void SetMax();
    void SetMin();
    // Buys the amount when the coins cover it, then back to 1.
    void Exchange();
    // The field starts an edit: integer entry with the amount as a plain number.
    void OnValueChange();
    // The field ends an edit: its text becomes the amount (see above), back to standard entry.
    void EndTriggerInputField();

    // The repeat's step after `repeats` repeats.
    static int HoldStep(int repeats);
    // The amount a typed text stands for.
    static double TypedAmount(const std::string& text);
    // The discount text of an exchange-rate upgrade level ("20%\nOFF" at level 4).
    static std::string OffRateText(int upgradeLevel);

  private:
    void StartHold(int direction);
    engine::Routine HoldRepeat();
    void SetAmount(double amount);
};
