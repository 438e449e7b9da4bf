/*
 * Plays sounds through the world's AudioOutput, looked up on each call. playing_ ties the source
 * to its own sound: play replaces it, while stop and the disable and destroy hooks clear it. Ids
 * of one-shots are not kept, so stop does not reach them.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/audio_output.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

void AudioSource::play() {
    // Comes before the enabled check, so even a refused play ends the previous sound.
    stop();
    if (!isActiveAndEnabled()) {
        Log::write("AudioSource", "cannot play a disabled audio source: " + clip);
        return;
    }
    if (auto* output = world().services().find<AudioOutput>())
        playing_ = output->play(clip, clampVolume(volume), loop);
}

void AudioSource::stop() {
    if (playing_ == 0) return;
    if (auto* output = world().services().find<AudioOutput>()) output->stop(playing_);
    playing_ = 0;
}

bool AudioSource::isPlaying() const {
    if (playing_ == 0) return false;
    auto* output = world().services().find<AudioOutput>();
    return output && output->isPlaying(playing_);
}

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::write("AudioSource", "cannot play a disabled audio source: " + oneShot);
        return;
    }
    // Clamped before and after scaling: volume 2 with scale 0.5 gives 0.5, and volume 1 with scale
    // 3 gives 1.
    if (auto* output = world().services().find<AudioOutput>())
        output->play(oneShot, clampVolume(clampVolume(volume) * volumeScale), false);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::OnDisable() {
    stop();
}

void AudioSource::OnDestroy() {
    stop();
}

}  // namespace engine
