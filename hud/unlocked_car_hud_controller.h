#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class HudEvenetHandler;

// The unlocked-car page: the two merged cars, the new car with its name, speed and earnings, and
// a preview of the car after it. The controller sits on an object that stays active; `page` is
// the window under the full-screen layer that it switches on and off.
class UnlockedCarHudController : public engine::Behaviour {
  public:
    static constexpr const char* kRateUsEvent = "Open_RateUs_Page";
    static constexpr const char* kRateUsParameter = "Car_index";
    static constexpr int kRateUsLevel = 5;       // the hand-over starts at this player level
    static constexpr int kRateUsCarStep = 3;     // on every third car ...
    static constexpr int kRateUsSkippedCar = 9;  // ... but this one
    static constexpr int kRateUsLastState = 2;   // rateFlag above this: rated or declined
    static constexpr int kBannerTourStep = 13;

    engine::GameObject* page = nullptr;
    engine::Animator* pageAnimator = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* carName = nullptr;
    engine::Text* carEarningText = nullptr;
    engine::Image* newCarImg = nullptr;
    engine::Slider* speedSlider = nullptr;
    engine::Slider* EarningsSlider = nullptr;
    engine::Image* lOldCar = nullptr;
    engine::Image* rOldCar = nullptr;
    engine::Image* nextCarImg = nullptr;
    engine::GameObject* nextCarPack = nullptr;

    void Awake() override;
    std::string className() const override { return "UnlockedCarHudController"; }

    // HudEvenetHandler::OpenUnlockCarPage: the window marked open, the board locked, the top bar
    // hidden, the page shown and filled for the merged level, the upload of turn 1 and the event
    // refresh.
    void Open(HudEvenetHandler& hud, int firstCarIndex);
    // HudEvenetHandler::CloseUnlockCarPage: hides the page and either hands over to the rate-us
    // window (which then keeps the board, the window mark and isUnlockedCar) or releases them.
    void Close(HudEvenetHandler& hud);
    // Fills the page for two merged cars of level carIndex; the new car is carIndex + 1.
    void SetUnlocedCarPage(int carIndex);
    // The level-up jingle, sent by the page's animation.
    void PlaySoundFx();

    // The rate-us prompt follows this page: from level 5, on a highest car that is a multiple of
    // 3 other than 9, while the prompt is not done, in the main game only.
    static bool HandsOverToRateUs(int level, int lastFreeCar, int rateFlag, bool mainScene);

  private:
    bool TryRateUsHandOver(HudEvenetHandler& hud);
    void ShowCar(engine::Image* image, int carIndex);
};
