/*
 * Claims the shared click player before the base class sets itself up, and releases it on
 * destruction.
 */
#include "hud/click_sound_fx_controller.h"

#include "engine/singleton.h"

void ClickSoundFxController::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    SoundFxPlayer::Awake();
}

void ClickSoundFxController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ClickSoundFxController::playSoundFx() {
    PlayClip(clickFx);
}
