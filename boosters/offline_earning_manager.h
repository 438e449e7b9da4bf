#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

// The offline-earnings window: the coins earned while the game was closed, collected as they are,
// multiplied for a rewarded ad, or with the membership or the diamond shop opened.
class OfflineEarningManager : public engine::Behaviour {
  public:
    static inline OfflineEarningManager* ins = nullptr;
    static constexpr int kCapSeconds = 7200;
    static constexpr int kMemberCapSeconds = 86400;
    static constexpr float kMemberBonusPercent = 20;
    static constexpr float kAdCheckSeconds = 0.8f;

    engine::Text* adsButtenText = nullptr;        // what the ad pays
    engine::Text* ratioText = nullptr;            // the ad's multiplier
    engine::Text* offlineEarning = nullptr;       // the amount
    engine::Text* IncrementPercentage = nullptr;  // the bonus; its parent is the bonus line
    engine::Text* OfferDescription = nullptr;
    engine::Text* description = nullptr;
    engine::Text* sliderTime1 = nullptr;
    engine::Text* sliderTime2 = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* membershipBUtton = nullptr;
    engine::GameObject* diamondShopButton = nullptr;
    engine::GameObject* adsCheck = nullptr;  // shown while no ad is ready
    engine::Button* adsButton = nullptr;

    int ratioAds = 1;
    double prize = 0;
    bool activeParticle = true;
    int absenceTime = 0;

    std::string className() const override { return "OfflineEarningManager"; }
    void Awake() override;
    void OnDestroy() override;
    // The banner down, the bonus line, a new multiplier, the offer button and the ad check.
    void OnEnable() override;

    // Fills the window for `offlinePrize` earned during `absence` seconds.
    void SetOfflineErarningPrize(double offlinePrize, bool particleState, int absence);
    // 1 the membership button, 2 the diamond shop's, any other value leaves both.
    void SetOfferButton(int state, const std::string& desc);
    void SetSlider(int absence);
    void SetOfflineEarningText();

    void CloseButton();
    void AdsButton();
    void OpenMemberShipButton();
    void OpenDiamondShopButton();
    void GiveReward();

    // The multiplier for a draw r from 1 to 100: up to 50 x2, 51 to 70 x5, above x3.
    static int RatioForDraw(int draw);

  private:
    void ShowBonusLine();
    engine::Routine CheckAds();
};
