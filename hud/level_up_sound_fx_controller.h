#pragma once

#include <string>

#include "hud/sound_fx_player.h"

// The jingle of the level-up and unlocked-car pages.
class LevelUpSoundFxController : public SoundFxPlayer {
  public:
    static inline LevelUpSoundFxController* ins = nullptr;

    std::string shopingFx = "Sounds/levelUp";

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "LevelUpSoundFxController"; }

    // Plays the clip once while sound effects are on.
    void playSoundFx();
};
