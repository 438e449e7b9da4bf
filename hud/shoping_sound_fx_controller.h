#pragma once

#include <string>

#include "hud/sound_fx_player.h"

// The sound of a bought car and of a lucky-wheel turn paid with diamonds.
class ShopingSoundFxController : public SoundFxPlayer {
  public:
    static inline ShopingSoundFxController* ins = nullptr;

    std::string shopingFx = "Sounds/shoping";

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ShopingSoundFxController"; }

    // Plays the clip once while sound effects are on.
    void playSoundFx();
};
