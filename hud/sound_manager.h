#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class AudioSource;
}

// The two audio switches and the background music. The switches are static, so they outlive
// scene loads: music starts on, sound effects start off, so that no effect sounds before the
// stored switches are loaded. Every sound of the game asks GetSoundState before it plays.
class SoundManager : public engine::Behaviour {
  public:
    static inline SoundManager* ins = nullptr;

    static inline bool muteMusic = false;
    static inline bool muteSoundFx = true;

    // Track 0: the normal music; track 1: the music while the double-speed booster runs.
    std::vector<std::string> backgroundMusicArray;
    engine::AudioSource* backgroundMusicSource = nullptr;
    // A scene without the loading overlay (one started without the splash) loads the switches
    // and starts the music itself when it starts; the overlay does it when its page goes.
    bool startMusicOnStart = false;

    // The first instance wins; it takes the audio source of its own object when none is set.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "SoundManager"; }

    static bool GetMusicState() { return !muteMusic; }
    static bool GetSoundState() { return !muteSoundFx; }
    // With doSave the switch is stored at once ("MusicState" / "SoundState": 1 on, 0 off).
    static void SetMusicState(bool state, bool doSave);
    static void SetSoundState(bool state, bool doSave);
    static void SaveMusicState();
    static void SaveSoundState();
    // Reads both stored switches; only a stored 0 is off (a missing key counts as on).
    static void LoadSoundState();

    // While music is on, puts track `index` into the music source and plays it on a loop; with
    // music off, or a track that the scene does not have, nothing plays.
    void PlayMusicByIndex(int index);
    // Track 1 while the double-speed booster has time left, else track 0.
    void PlayMusicForBooster();
    void MuteMusic();
};
