#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

// Text pictures made with one TTF font, kept by (text, pixel size, colour) so that a text that
// stays the same is rasterised once. Entries not drawn for a while are dropped at sweep(), so
// texts that change every frame (countdowns) do not pile up.
class TextCache {
  public:
    struct Picture {
        SDL_Texture* texture = nullptr;  // null for an empty text or a failed render
        int width = 0;
        int height = 0;
    };

    // TTF must be initialised. A font that cannot be opened leaves texts undrawn (logged once).
    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture of one line of text; pixelSize is clamped to 4..256.
    Picture get(const std::string& text, int pixelSize, SDL_Color color);
    // Distance between two lines of text at this size.
    int lineHeight(int pixelSize);
    // Width in pixels of one line of text at this size, without rasterising it.
    int measure(const std::string& text, int pixelSize);

    // Drops the pictures that were not asked for in the last `keepFrames` sweeps.
    void sweep(int keepFrames = 120);
    std::size_t size() const { return pictures_.size(); }

  private:
    using Key = std::tuple<std::string, int, std::uint32_t>;
    struct Entry {
        Picture picture;
        long lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> pictures_;
    long sweepCount_ = 0;
    bool fontFailureLogged_ = false;
};
