/*
 * Renders a text to a texture on first request and finds it again by text, clamped size and packed
 * colour. Each request stamps its entry with sweepCount_, a clock that only sweep advances, so
 * keepFrames means frames only if sweep runs once a frame. The cache owns the textures: a Picture
 * must not be used after a sweep has dropped it.
 */
#include "app/text_cache.h"

#include <algorithm>

#include "engine/log.h"

namespace {

int clampSize(int pixelSize) {
    return std::clamp(pixelSize, 4, 256);
}

// SDL_Color has no ordering, which the map key needs, so the four bytes go into one integer: 1, 2,
// 3, 4 becomes 0x01020304.
std::uint32_t packColor(SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
           std::uint32_t{c.a};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {}

// Must run before TTF_Quit and before the renderer is destroyed, since both would invalidate what
// is released here.
TextCache::~TextCache() {
    for (auto& [key, entry] : pictures_)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!opened && !fontFailureLogged_) {
        fontFailureLogged_ = true;
        engine::Log::write("TextCache", "font " + fontPath_ + " not opened: " + TTF_GetError());
    }
    // A failed open is stored as null too, so the file is not tried again on every call.
    fonts_.emplace(pixelSize, opened);
    return opened;
}

TextCache::Picture TextCache::get(const std::string& text, int pixelSize, SDL_Color color) {
    if (text.empty()) return {};
    pixelSize = clampSize(pixelSize);
    Key key{text, pixelSize, packColor(color)};
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        Picture picture;
        if (TTF_Font* f = font(pixelSize)) {
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), color)) {
                picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                picture.width = surface->w;
                picture.height = surface->h;
                SDL_FreeSurface(surface);
                if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // A failed render is kept as well, with a null texture, and is tried again only after
        // sweep has dropped it.
        it = pictures_.emplace(std::move(key), Entry{picture, sweepCount_}).first;
    }
    it->second.lastUsed = sweepCount_;
    return it->second.picture;
}

int TextCache::lineHeight(int pixelSize) {
    pixelSize = clampSize(pixelSize);
    TTF_Font* f = font(pixelSize);
    // Without a font the size itself serves as the spacing, so layouts still get a usable line
    // height.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextCache::measure(const std::string& text, int pixelSize) {
    if (text.empty()) return 0;
    pixelSize = clampSize(pixelSize);
    TTF_Font* f = font(pixelSize);
    int width = 0, height = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

void TextCache::sweep(int keepFrames) {
    ++sweepCount_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // With keepFrames = 120, an entry last used at count 10 survives count 130 and goes at
        // 131.
        if (sweepCount_ - it->second.lastUsed > keepFrames) {
            if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}
