/*
 * Starts or stops the loop by the sound setting, which is read on waking and at each call of
 * OnChangeSoundState, not polled.
 */
#include "boosters/helicopter_sound.h"

#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "hud/sound_manager.h"

void HelicopterSound::Awake() {
    // An instance that loses the claim leaves here, so its Awake starts no second loop.
    if (!engine::claimSingleton(ins, this)) return;
    if (audioSource == nullptr) audioSource = gameObject().getComponent<engine::AudioSource>();
    OnChangeSoundState();
}

void HelicopterSound::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void HelicopterSound::OnChangeSoundState() {
    if (audioSource == nullptr) return;
    playing = SoundManager::GetSoundState();
    if (playing)
        audioSource->play();
    else
        audioSource->stop();
}
