#pragma once

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The limited-time offer that appears when the progress towards the next car is nearly full. It
// survives scene loads.
class LimitedTimeOfferHandler : public engine::Behaviour {
  public:
    static inline LimitedTimeOfferHandler* ins = nullptr;

    engine::GameObject* LimitedTimeOfferObject = nullptr;
    // The highest unlocked car level from which the offer may appear.
    int startLevel = 10;
    float progressPercent = 0;
    bool offerDataLoaded = false;
    bool progressCheckArmed = true;
    bool countdownArmed = true;
    float activationTimer = 0;  // seconds the offer stays once shown
    float countdown = 0;

    void Awake() override;
    void OnDestroy() override;

    // Shows the offer once per car level when its data is loaded and the progress lies between
    // 0.79 and 0.99 inclusive. Nothing in the event game.
    void CheckForOffer();
    // Re-arms the checks for a new car level and loads the offer when it is not loaded yet.
    void ResetValuesForCheck();
};
