#pragma once

#include <string>

#include "hud/sound_fx_player.h"

// The click of windows, tabs and buttons.
class ClickSoundFxController : public SoundFxPlayer {
  public:
    static inline ClickSoundFxController* ins = nullptr;

    std::string clickFx = "Sounds/click";

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ClickSoundFxController"; }

    // Plays the clip once while sound effects are on.
    void playSoundFx();
};
