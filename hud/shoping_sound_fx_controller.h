#pragma once

#include <string>

#include "hud/single_sound_fx_player.h"

// The sound of a bought car and of a lucky-wheel turn paid with diamonds.
class ShopingSoundFxController : public SingleSoundFxPlayer<ShopingSoundFxController> {
  public:
    std::string shopingFx = "Sounds/shoping";

    std::string className() const override { return "ShopingSoundFxController"; }

    // Plays the clip once while sound effects are on.
    void playSoundFx() { PlayClip(shopingFx); }
};
