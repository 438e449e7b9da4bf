#pragma once

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// Adapts the splash page to wide screens (a tablet: bar lower, slider shorter, logo and picture
// higher) and to very tall ones (picture lower, the gradient at 0.8 of the height), once, when
// it wakes. Distances are canvas units.
class SplashResizer : public engine::Behaviour {
  public:
    static constexpr float kBarDown = 80;
    static constexpr float kSliderShorter = 23;
    static constexpr float kLogoUp = 100;
    static constexpr float kLogoScale = 0.95f;
    static constexpr float kImageUp = 140;
    static constexpr float kTallImageDown = 60;
    static constexpr float kTallGradientHeight = 0.8f;  // of the screen, from the bottom

    engine::GameObject* loadingBar = nullptr;
    engine::GameObject* splashImage = nullptr;
    engine::GameObject* logo = nullptr;
    engine::GameObject* slider = nullptr;
    engine::GameObject* backGradient = nullptr;

    void Awake() override;
};
