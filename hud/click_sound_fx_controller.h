#pragma once

#include <string>

#include "hud/single_sound_fx_player.h"

// The click of windows, tabs and buttons.
class ClickSoundFxController : public SingleSoundFxPlayer<ClickSoundFxController> {
  public:
    std::string clickFx = "Sounds/click";

    std::string className() const override { return "ClickSoundFxController"; }

    // Plays the clip once while sound effects are on.
    void playSoundFx() { PlayClip(clickFx); }
};
