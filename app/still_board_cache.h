#pragma once

#include <cstdint>
#include <functional>

#include <SDL.h>

// The still part of the board (the map, the track, the plates and frames) drawn once into a
// target texture and copied into every frame; redrawn only when what it shows changes (a level-up
// rebuilds the lot, a plate is shaded under a drag, a seat light goes on) or the canvas changes
// size. An idle game stays open for hours, and the copy costs a fraction of drawing the shapes.
class StillBoardCache {
  public:
    explicit StillBoardCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StillBoardCache();
    StillBoardCache(const StillBoardCache&) = delete;
    StillBoardCache& operator=(const StillBoardCache&) = delete;

    // Copies the cached picture over the whole current target, first repainting it with `paint`
    // (which draws onto the cache's texture) when `key` or the size differs from the picture's.
    // False, with nothing drawn, when the renderer has no target textures or none can be made:
    // the caller then paints straight onto its target.
    bool draw(std::uint64_t key, int width, int height, const std::function<void()>& paint);

    // How often the picture was painted; for tests and the benchmark.
    long repaints() const { return repaints_; }

  private:
    bool fit(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t key_ = 0;
    bool painted_ = false;
    bool unusable_ = false;
    long repaints_ = 0;
};
