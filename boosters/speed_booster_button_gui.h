#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The HUD speed button: its nitro icon while the double-speed booster is idle, the countdown in
// its place while it runs.
class SpeedBoosterButtonGui : public engine::Behaviour {
  public:
    static inline SpeedBoosterButtonGui* ins = nullptr;

    engine::GameObject* nitroImage = nullptr;
    engine::Text* timer = nullptr;

    std::string className() const override { return "SpeedBoosterButtonGui"; }
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // "MM:SS" of the seconds (150 -> "02:30", 2700 -> "45:00"). A negative value shows "00:00"
    // and leaves the icon as it is; otherwise a shown icon gives way to the timer.
    void SetTimerText(int remainingTime);
    // Hides the icon and shows the timer.
    void ActiveSpeedBooster();
    // Hides the timer and shows the icon.
    void InactiveSpeedBooster();

  private:
    void ShowTimer(bool shown);
};
