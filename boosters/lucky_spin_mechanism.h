#pragma once

#include <functional>
#include <string>

#include "boosters/enum_lucky_bonus.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

// The lucky wheel window. A spin costs a rewarded ad while free chances are left, or 5 diamonds;
// it lands on one of six prizes by a draw of 1 to 99 and, 4.5 s of game time later, opens the
// reward popup, which pays by the result held here. Lives on the window object, so that showing
// the window is its OnEnable.
class LuckySpinMechanism : public engine::Behaviour {
  public:
    static inline LuckySpinMechanism* ins = nullptr;

    static constexpr int kDiamondPrice = 5;
    static constexpr double kSpinSeconds = 4.5;
    static constexpr const char* kAdEvent = "Lucky_spine_by_Ads";

    // Free ad spins left, copied from the recharge manager when the window is shown.
    int _chancesQuantity = 0;
    // The wheel: one state per result (see StateOf), each long enough for the 4.5 s turn.
    engine::Animator* animator = nullptr;
    bool isRounding = false;
    engine::Button* watchingByAdButton = nullptr;
    engine::GameObject* UsingDiamondButotn = nullptr;
    engine::Text* chancesQuantityText = nullptr;
    engine::GameObject* exitButton = nullptr;
    // The result of the last spin; _4h each time the window is shown.
    ENUM_luckyBonus _enumLuckySpinState = ENUM_luckyBonus::_start;
    // The draw of a spin, 1 to 99: the world's seeded generator unless a test chooses.
    std::function<int()> draw;

    // Hides the diamond spin unless the server setting allows it.
    void Awake() override;
    // Showing the wheel: the count, the ad button, the state back to _4h.
    void OnEnable() override;
    void OnDestroy() override;
    std::string className() const override { return "LuckySpinMechanism"; }

    // The ad spin: ignored while turning or with no chance left; a spin and one chance less once
    // the ad was watched, nothing when it failed.
    void RoundByWatchingAd();
    // The diamond spin: ignored while turning; fewer than 5 diamonds open the diamond shop;
    // otherwise 5 diamonds and a spin, no chance spent.
    void RoundByDiamond();
    // Spends one chance and spins without an ad.
    void GiveReward();
    // Re-reads the count from the recharge manager; true while chances are left.
    bool IfHaveChance();
    void UpdateAdButtonInteractability();
    void ReduceFromChancesQuantity();
    void SetChancesText(int chances);
    void StartRounding();
    ENUM_luckyBonus GetLuckySpinState() const { return _enumLuckySpinState; }

    // The prize of a draw of 1 to 99.
    static ENUM_luckyBonus ResultOf(int draw);
    // The wheel's animator state of a prize.
    static const char* StateOf(ENUM_luckyBonus result);
    // Where a state starts (normalized time) when the wheel was left on an earlier prize.
    static float StartOffset(ENUM_luckyBonus result);

  private:
    engine::Routine StopRounding();
    void ShowExit(bool shown);
};
