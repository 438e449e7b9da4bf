/*
 * Keeps a list entry per started sound and answers queries from that list.
 */
#include "engine/audio_output.h"

#include <algorithm>

namespace engine {

int RecordingAudioOutput::play(const std::string& clip, float volume, bool loop) {
    // Ids start at 1 and are not reused, which leaves 0 free for callers to mean no sound.
    const int id = nextId_++;
    played.push_back({id, clip, volume, loop});
    return id;
}

void RecordingAudioOutput::stop(int id) {
    // The entry is marked, not removed, so count still includes stopped sounds.
    for (auto& sound : played)
        if (sound.id == id) sound.stopped = true;
}

bool RecordingAudioOutput::isPlaying(int id) const {
    return std::any_of(played.begin(), played.end(), [id](const Played& sound) {
        return sound.id == id && sound.loop && !sound.stopped;
    });
}

int RecordingAudioOutput::count(const std::string& clip) const {
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const Played& sound) { return sound.clip == clip; }));
}

}  // namespace engine
