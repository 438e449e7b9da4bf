#pragma once

#include <string>
#include <vector>

namespace engine {

// The sound device: plays clips by name. The app mixes them; headless runs record them.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts a clip at volume 0..1 and returns a positive id for stop and isPlaying; an unknown
    // clip still returns an id (it plays nothing).
    virtual int play(const std::string& clip, float volume, bool loop) = 0;
    // Stops a sound; unknown or finished ids are ignored.
    virtual void stop(int id) = 0;
    virtual bool isPlaying(int id) const = 0;
};

// Records every sound played. A looping sound plays until stopped; a one-shot counts as finished
// at once (there is no clock in a headless run).
class RecordingAudioOutput : public AudioOutput {
  public:
    struct Played {
        int id;
        std::string clip;
        float volume;
        bool loop;
        bool stopped = false;
    };

    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int id) override;
    bool isPlaying(int id) const override;

    // How many times `clip` was started.
    int count(const std::string& clip) const;
    std::vector<Played> played;

  private:
    int nextId_ = 1;
};

}  // namespace engine
