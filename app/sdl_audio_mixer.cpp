/*
 * Synthesises a short tone for a clip name and mixes the playing tones into SDL's audio buffer.
 * play() records the request, takes the id from that record and queues a voice under it; from then
 * on callback() and mix() advance the voice on SDL's audio thread. The voice list is shared by
 * both threads, so calling code touches it under DeviceLock while the device is open. With device_
 * at 0 the record alone answers.
 */
#include "app/sdl_audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/log.h"

namespace {

// Holds SDL's lock on the device for the lifetime of the object; no-op without a device.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    // A copy would unlock the device a second time.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudioMixer::SdlAudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::write("SdlAudioMixer",
                           std::string("no audio, sounds are only recorded: ") + SDL_GetError());
        return;
    }
    // SDL may change only the channel count; it converts rate and format itself, so mix() can
    // count on floats at kSampleRate. A buffer of 1024 frames lasts about 23 ms.
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioMixer::callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        engine::Log::write(
            "SdlAudioMixer",
            std::string("no audio device, sounds are only recorded: ") + SDL_GetError());
        // Balances SDL_InitSubSystem here, because closeDevice() does nothing while device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Set before the device is unpaused: a device opens paused, and callback() divides by this
    // count.
    channels_ = std::max<int>(1, got.channels);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioMixer::~SdlAudioMixer() {
    closeDevice();
}

// The device closes before voices_ is cleared, since the callback may still be reading the list. A
// second call returns at once, so the destructor may follow an explicit close.
void SdlAudioMixer::closeDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    voices_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioMixer::pitchOf(const std::string& clip) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : clip) {
        hash ^= c;
        hash *= 16777619u;
    }
    // 0 to 23 semitones: 0 gives 330 Hz, 12 gives 660 Hz and 23 about 1246 Hz.
    const int semitone = static_cast<int>(hash % 24);
    return 330.0 * std::pow(2.0, semitone / 12.0);
}

std::vector<float> SdlAudioMixer::toneOf(const std::string& clip, bool loop) {
    if (clip.empty()) return {};
    // About 6615 samples of tone; a looping clip gets 44100 samples, the remainder staying at the
    // 0.0f they are filled with.
    const auto toneFrames = static_cast<std::size_t>(kToneSeconds * kSampleRate);
    const auto fadeIn = static_cast<std::size_t>(0.005 * kSampleRate);
    const double step = 2 * std::numbers::pi * pitchOf(clip) / kSampleRate;
    std::vector<float> samples(
        loop ? static_cast<std::size_t>(kLoopPeriodSeconds * kSampleRate) : toneFrames, 0.0f);
    for (std::size_t i = 0; i < toneFrames && i < samples.size(); ++i) {
        // A linear fade-out to silence at the end, and a short fade-in so the start does not click.
        double envelope = 1.0 - static_cast<double>(i) / static_cast<double>(toneFrames);
        if (i < fadeIn) envelope *= static_cast<double>(i) / static_cast<double>(fadeIn);
        samples[i] = static_cast<float>(0.4 * envelope * std::sin(step * static_cast<double>(i)));
    }
    return samples;
}

std::shared_ptr<const std::vector<float>> SdlAudioMixer::samplesFor(const std::string& clip,
                                                                    bool loop) {
    // The loop flag belongs to the key because the two variants differ in length.
    auto key = std::make_pair(clip, loop);
    auto it = tones_.find(key);
    if (it == tones_.end())
        it = tones_.emplace(key, std::make_shared<const std::vector<float>>(toneOf(clip, loop)))
                 .first;
    return it->second;
}

int SdlAudioMixer::play(const std::string& clip, float volume, bool loop) {
    // NaN is caught first, as std::clamp would let it through into the mix.
    const float level = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    const int id = record_.play(clip, level, loop);
    if (device_ == 0) return id;
    // Fetched before the lock is taken, so building a new tone does not hold up the audio thread.
    // An empty clip keeps its id but gets no voice.
    auto samples = samplesFor(clip, loop);
    if (samples->empty()) return id;
    DeviceLock lock(device_);
    voices_.push_back(Voice{id, std::move(samples), 0, level, loop});
    return id;
}

void SdlAudioMixer::stop(int id) {
    record_.stop(id);
    DeviceLock lock(device_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool SdlAudioMixer::isPlaying(int id) const {
    if (device_ == 0) return record_.isPlaying(id);
    DeviceLock lock(device_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void SdlAudioMixer::callback(void* self, Uint8* stream, int length) {
    auto* mixer = static_cast<SdlAudioMixer*>(self);
    // For example, 8192 bytes in stereo are 8192 / 4 / 2 = 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float)) / mixer->channels_;
    mixer->mix(reinterpret_cast<float*>(stream), frames);
}

// Runs on SDL's audio thread with the device lock held.
void SdlAudioMixer::mix(float* out, int frames) {
    // Voices are added onto the buffer, so it has to start from silence.
    std::fill(out, out + static_cast<std::size_t>(frames) * channels_, 0.0f);
    for (auto& voice : voices_) {
        const auto& samples = *voice.samples;
        for (int f = 0; f < frames; ++f) {
            // A finished one-shot leaves the rest of the buffer to the other voices. Restarting a
            // loop at 0 relies on play() never queueing empty samples.
            if (voice.position >= samples.size()) {
                if (!voice.loop) break;
                voice.position = 0;
            }
            const float value = samples[voice.position++] * voice.volume;
            for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += value;
        }
    }
    // Tones peak below 0.4, so two at full volume fit, while three in step could reach nearly 1.2
    // and are cut to 1.
    for (int i = 0; i < frames * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
}
