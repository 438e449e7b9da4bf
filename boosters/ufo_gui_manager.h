#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

// The helicopter window, made from its template when it opens and destroyed when it closes.
class UfoGuiManager : public engine::Behaviour {
  public:
    static inline UfoGuiManager* ins = nullptr;

    // The screen rectangle of the window's free-claim button.
    engine::Rect freeButton;

    void Awake() override;
    void OnDestroy() override;

    // Destroys the window instance.
    void DestroyPage();
};
