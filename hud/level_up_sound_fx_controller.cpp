/*
 * Claims the shared instance before the base class wakes; a rejected duplicate returns without
 * running that step.
 */
#include "hud/level_up_sound_fx_controller.h"

#include "engine/singleton.h"

void LevelUpSoundFxController::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    SoundFxPlayer::Awake();
}

void LevelUpSoundFxController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void LevelUpSoundFxController::playSoundFx() {
    PlayClip(shopingFx);
}
