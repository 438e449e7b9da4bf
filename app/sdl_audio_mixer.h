#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio_output.h"

// The desktop's sound: every clip name plays a short tone of its own (a stable hash of the name
// picks the pitch), mixed on SDL's audio thread. Every play is also recorded as by
// RecordingAudioOutput. When no audio device opens (none present, a server without sound) the
// mixer keeps only the record, with its rule that a one-shot counts as finished at once; the game
// never sees the difference.
class SdlAudioMixer : public engine::AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kToneSeconds = 0.15;
    // A looping clip repeats its tone once per period instead of sounding without a break.
    static constexpr double kLoopPeriodSeconds = 1.0;

    // Opens the default playback device; on failure logs the reason and records only.
    SdlAudioMixer();
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int id) override;
    bool isPlaying(int id) const override;

    bool deviceOpen() const { return device_ != 0; }
    // Closes the device (before SDL shuts down); the mixer goes on recording only.
    void closeDevice();
    const engine::RecordingAudioOutput& record() const { return record_; }

    // Pitch of a clip's tone in Hz: one of two octaves of semitones above 330 Hz, picked by an
    // FNV-1a hash of the name, so a clip sounds the same on every run.
    static double pitchOf(const std::string& clip);
    // The clip's samples at kSampleRate: a sine with a short fade-in and a fade-out to silence;
    // a looping clip is padded with silence to kLoopPeriodSeconds. Empty for an empty name.
    static std::vector<float> toneOf(const std::string& clip, bool loop);

  private:
    struct Voice {
        int id;
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t position = 0;
        float volume;
        bool loop;
    };
    static void callback(void* self, Uint8* stream, int length);
    void mix(float* out, int frames);
    std::shared_ptr<const std::vector<float>> samplesFor(const std::string& clip, bool loop);

    SDL_AudioDeviceID device_ = 0;
    int channels_ = 1;
    engine::RecordingAudioOutput record_;
    std::map<std::pair<std::string, bool>, std::shared_ptr<const std::vector<float>>> tones_;
    std::vector<Voice> voices_;  // guarded by the device lock
};
