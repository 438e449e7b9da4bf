/*
 * Keeps the music and effects switches, stores them as preferences and plays looping background
 * tracks on one audio source. The switches are held as mute flags but stored the other way round,
 * 1 for on and 0 for off. Changing a switch neither starts nor stops a track; that takes a
 * separate call to a play method or MuteMusic.
 */
#include "hud/sound_manager.h"

#include "boosters/speed_booster_manager.h"
#include "core/enum_prefs_keys.h"
#include "core/h_debug.h"
#include "core/uplayer_prefs.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/singleton.h"

void SoundManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (backgroundMusicSource == nullptr)
        backgroundMusicSource = gameObject().getComponent<engine::AudioSource>();
}

void SoundManager::Start() {
    if (!startMusicOnStart) return;
    // Loaded first, because PlayMusicForBooster asks for the music state before it plays.
    LoadSoundState();
    PlayMusicForBooster();
}

void SoundManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void SoundManager::SetMusicState(bool state, bool doSave) {
    muteMusic = !state;
    if (doSave) SaveMusicState();
}

void SoundManager::SetSoundState(bool state, bool doSave) {
    muteSoundFx = !state;
    if (doSave) SaveSoundState();
}

void SoundManager::SaveMusicState() {
    UplayerPrefs::SetInt(ENUM_prefsKeys::MusicState, muteMusic ? 0 : 1);
}

void SoundManager::SaveSoundState() {
    UplayerPrefs::SetInt(ENUM_prefsKeys::SoundState, muteSoundFx ? 0 : 1);
}

void SoundManager::LoadSoundState() {
    muteMusic = UplayerPrefs::GetInt(ENUM_prefsKeys::MusicState) == 0;
    muteSoundFx = UplayerPrefs::GetInt(ENUM_prefsKeys::SoundState) == 0;
}

// With music off this returns without touching the source, so a track already playing goes on.
void SoundManager::PlayMusicByIndex(int index) {
    if (!GetMusicState()) return;
    if (backgroundMusicSource == nullptr || index < 0 ||
        index >= static_cast<int>(backgroundMusicArray.size())) {
        HDebug::Log(className(), "no music track " + std::to_string(index) + " in the scene");
        return;
    }
    backgroundMusicSource->clip = backgroundMusicArray[static_cast<std::size_t>(index)];
    backgroundMusicSource->loop = true;
    backgroundMusicSource->play();
}

// Track 1 is for a running speed booster, track 0 for all other cases, including a scene with no
// booster manager.
void SoundManager::PlayMusicForBooster() {
    const bool boosted =
        SpeedBoosterManager::ins != nullptr && SpeedBoosterManager::ins->remainingTime > 0;
    PlayMusicByIndex(boosted ? 1 : 0);
}

// Stops the sound only; muteMusic and the stored state stay as they were.
void SoundManager::MuteMusic() {
    if (backgroundMusicSource != nullptr) backgroundMusicSource->stop();
}
