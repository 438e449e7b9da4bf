#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {
class SpriteRenderer;
}

// How long each board picture has been drawn the same. A picture that has kept its look for
// kFrames frames is settled: a parked car, a box at rest. The renderer adds the settled pictures
// that follow the still board in the drawing order to its cached picture, so an idle lot costs a
// copy; one that changes is drawn live again at once.
class SettledPictures {
  public:
    static constexpr long kFrames = 30;

    // Starts a frame; pictures not seen since the last call are forgotten.
    void beginFrame();
    // Records the look (a fingerprint) a picture is drawn with in this frame.
    void see(const engine::SpriteRenderer* sprite, std::uint64_t look);
    // True when the picture was seen in this frame with the look it has had for kFrames frames.
    bool settled(const engine::SpriteRenderer* sprite) const;

  private:
    struct Entry {
        std::uint64_t look = 0;
        long since = 0;  // the first frame of this look
        long lastSeen = 0;
    };
    std::unordered_map<const engine::SpriteRenderer*, Entry> entries_;
    long frame_ = 0;
};
