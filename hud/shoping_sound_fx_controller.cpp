/*
 * Only the instance that wins `ins` looks up its audio source; playSoundFx hands the clip to
 * PlayClip.
 */
#include "hud/shoping_sound_fx_controller.h"

#include "engine/singleton.h"

void ShopingSoundFxController::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    SoundFxPlayer::Awake();
}

void ShopingSoundFxController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ShopingSoundFxController::playSoundFx() {
    PlayClip(shopingFx);
}
