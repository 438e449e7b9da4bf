#pragma once

#include <string>

#include "hud/single_sound_fx_player.h"

// The jingle of the level-up and unlocked-car pages.
class LevelUpSoundFxController : public SingleSoundFxPlayer<LevelUpSoundFxController> {
  public:
    std::string shopingFx = "Sounds/levelUp";

    std::string className() const override { return "LevelUpSoundFxController"; }

    // Plays the clip once while sound effects are on.
    void playSoundFx() { PlayClip(shopingFx); }
};
