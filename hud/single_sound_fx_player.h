#pragma once

#include "engine/singleton.h"
#include "hud/sound_fx_player.h"

// An effect player that is its scene's only one of its kind: the first instance becomes `ins`
// (and takes its audio source), a later one destroys its own scene object.
template <class Player>
class SingleSoundFxPlayer : public SoundFxPlayer {
  public:
    static inline Player* ins = nullptr;

    void Awake() override {
        if (!engine::claimSingleton(ins, static_cast<Player*>(this))) return;
        SoundFxPlayer::Awake();
    }
    void OnDestroy() override { engine::releaseSingleton(ins, static_cast<Player*>(this)); }
};
