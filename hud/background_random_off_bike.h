#pragma once

#include "engine/behaviour.h"

namespace engine {
class Image;
}

// One faint picture of the background grid: shown at alpha 0.15, hidden at 0, or fading between
// the two after a Toggle.
class BackgroundRandomOffBike : public engine::Behaviour {
  public:
    static constexpr float kShownAlpha = 0.15f;
    static constexpr float kHideStep = 0.01f;   // alpha lost per frame while fading out
    static constexpr float kShowStep = 0.005f;  // alpha gained per frame while fading in

    engine::Image* img = nullptr;  // the picture on its object, looked up on first use
    bool IsHide = false;
    bool IsEnd = true;  // no fade running

    void Show();
    void Hide();
    // Turns a shown picture into a hiding one and back, fading from where its alpha is.
    void Toggle();
    void Update() override;

  private:
    engine::Image* image();
    void SetAlpha(float alpha);
};
