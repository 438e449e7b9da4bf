#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"

class SpeedRewardController;

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

// The speed-booster window: the double-speed countdown as "MM:SS" and as a bar of 1800 s, the
// boost buttons and the three reward chests. It lives on the window object, so it is shown and
// hidden with it.
class SpeedBoosterGuiManager : public engine::Behaviour {
  public:
    static inline SpeedBoosterGuiManager* ins = nullptr;
    static constexpr int kBarSeconds = 1800;
    static constexpr int kChestCarLevel = 3;  // the chests exist from this car level on

    engine::Text* timerText = nullptr;
    engine::Slider* slider = nullptr;
    engine::Button* buyingWithDiamondButton = nullptr;
    // The chests in chest order.
    std::array<SpeedRewardController*, 3> rewardItem{};

    std::string className() const override { return "SpeedBoosterGuiManager"; }
    void Awake() override;
    // Shown: the countdown, then the chests, then their prizes.
    void OnEnable() override;
    void OnDestroy() override;

    // A negative value counts as 0; the bar is the value / 1800, held within its range.
    void SetTimerTextAndSlider(int remainingTime);
    // The chest pass: below car level 3 every chest hides; else chest by chest a claimed chest
    // hides, a full one shows full, and an offered one shows and fills when the bar is above its
    // margin, which ends the pass (one chest fills per evaluation).
    void SetRewardItems();
    // The three prize texts from the best car's row; nothing below car level 3.
    void SetRewardGiftCoin();

  private:
    // The bar's share of its range (the countdown / 1800 when the window has no bar).
    float BarValue() const;
    int lastShownTime_ = 0;
};
