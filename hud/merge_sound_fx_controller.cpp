/*
 * Claims the shared merge clip holder on waking and releases it on destruction.
 */
#include "hud/merge_sound_fx_controller.h"

#include "engine/singleton.h"

void MergeSoundFxController::Awake() {
    engine::claimSingleton(ins, this);
}

void MergeSoundFxController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
