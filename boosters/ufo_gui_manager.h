#pragma once

#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The helicopter window, made from its template when it opens and destroyed when it closes. It
// shows the drawn bonus and takes it by ad, by 3 diamonds or, in the tour, for free; the window
// variant with vsOffer also offers the big diamond pack.
class UfoGuiManager : public engine::Behaviour {
  public:
    static inline UfoGuiManager* ins = nullptr;

    static constexpr int kFreeStep = 22;  // the tour step that offers the free button
    static constexpr const char* kBoxTitle = "Golden Box!";
    static constexpr const char* kBoxBrooch = "X4";
    static constexpr const char* kEarningTitle = "Earning x5coin for 60seconds!";
    static constexpr const char* kEarningBrooch = "EARNINGS X5";

    engine::Image* bonus = nullptr;
    engine::Text* bonusText = nullptr;
    engine::Text* broochText = nullptr;
    // 0 the golden box, 1 the earnings.
    engine::GameObject* bonusImage[2] = {nullptr, nullptr};
    bool vsOffer = false;
    engine::Text* offerDiamondText = nullptr;
    engine::Text* offerPriceText = nullptr;
    engine::Button* freeButton = nullptr;

    void Awake() override;
    // The offer variant scales its offer parts to the screen and fills the pack's texts.
    void Start() override;
    // The free button shows only while the tour stands at its helicopter steps.
    void Update() override;
    void OnDestroy() override;
    std::string className() const override { return "UfoGuiManager"; }

    void VideoButton();
    void DiamondButton();
    void OfferButton();
    void CloseUfoPage();
    void SetBonusGui_x4Car();
    void SetBonus_x5Earning();
    // Destroys the window instance.
    void DestroyPage();

    // The free button's screen rectangle, for the tour's hand; none while it is not shown.
    std::optional<engine::Rect> FreeButtonRect() const;
    // The scale of the offer parts: (height / width - 1.65) / 10 + 1.
    static float OfferScale(engine::World& world);

  private:
    void ShowBonus(int picture, const char* title, const char* brooch);
    void ShowFreeButton();
};
