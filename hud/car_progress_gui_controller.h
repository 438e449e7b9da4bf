#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

// The next-car widget above the parking lot: the highest unlocked car, the next one, the progress
// between them and the shine of a complete progress. CarProgressManager computes the progress and
// drives it; each frame the widget follows its anchor on the board.
class CarProgressGuiController : public engine::Behaviour {
  public:
    static constexpr const char* kUpgradeTrigger = "isUpgrade";

    engine::Image* lastCar = nullptr;
    engine::Image* nextCar = nullptr;
    engine::Image* sliderFill = nullptr;
    engine::Slider* carProgressBar = nullptr;
    engine::Text* progressText = nullptr;
    engine::Text* nextCarIndex = nullptr;  // "Lv." and the level
    engine::GameObject* shineParticle = nullptr;
    engine::Animator* progressbarAnim = nullptr;
    // Set by the upgrade animation's end event; CarProgressManager reads and clears it.
    bool animationIsEnd = false;
    // The board anchor the widget stands on (its screen point through the main camera).
    engine::GameObject* PositionInParking = nullptr;

    std::string className() const override { return "CarProgressGuiController"; }

    void Update() override;

    // Car levels count from 1; both show the car's parked view.
    void SetLastCarImage(int carIndex);
    void SetNextCarImageAndText(int carIndex);
    void SetSliderBar(float progress);
    // Waits delay seconds, then writes the whole percent of progress (truncated) and "%".
    engine::Routine SetProgressBarText(float delay, float progress);
    // Waits 0.5 s, then shows the shine exactly when the progress is complete.
    engine::Routine ParticleController();
    // A negative progress reads CarProgressManager::progressPercent; the result is the progress
    // capped at 1, times 100 (never raised: 0.456 gives 45.6).
    static float CalculateProgressPercent(float progress);
    void TriggerAnimation();
    // The end event of the upgrade animation.
    void SetAnimationTrigger();
};
