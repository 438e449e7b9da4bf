/*
 * An audioSource set beforehand is kept; without one, or with effects off, PlayClip does nothing
 * and reports nothing.
 */
#include "hud/sound_fx_player.h"

#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "hud/sound_manager.h"

void SoundFxPlayer::Awake() {
    if (audioSource == nullptr) audioSource = gameObject().getComponent<engine::AudioSource>();
}

void SoundFxPlayer::PlayClip(const std::string& clip) {
    if (!SoundManager::GetSoundState() || audioSource == nullptr) return;
    audioSource->PlayOneShot(clip);
}
