/*
 * Counts how long a sprite keeps the same look. In a frame, beginFrame() comes first, then see(),
 * then settled(). Sprite pointers serve only as keys.
 */
#include "app/settled_pictures.h"

#include <iterator>

void SettledPictures::beginFrame() {
    // Runs before frame_ advances, so a single missed frame drops the entry and its count.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.lastSeen == frame_ ? std::next(it) : entries_.erase(it);
    ++frame_;
}

void SettledPictures::see(const engine::SpriteRenderer* sprite, std::uint64_t look) {
    auto [it, added] = entries_.try_emplace(sprite, Entry{look, frame_, frame_});
    Entry& entry = it->second;
    if (!added && entry.look != look) {
        entry.look = look;
        entry.since = frame_;
    }
    entry.lastSeen = frame_;
}

bool SettledPictures::settled(const engine::SpriteRenderer* sprite) const {
    const auto it = entries_.find(sprite);
    // A look first seen in frame 10 settles in frame 40.
    return it != entries_.end() && it->second.lastSeen == frame_ &&
           frame_ - it->second.since >= kFrames;
}
