/*
 * Holds one picture in a target texture. draw has fit provide a texture of the right size,
 * repaints it when it is stale and copies it to the caller's target. Once a texture cannot be made
 * or drawn into, unusable_ stays set and each later call returns false at once.
 */
#include "app/still_board_cache.h"

#include <string>

#include "engine/log.h"

// The renderer must outlive this object, because destroying an SDL renderer frees its textures as
// well.
StillBoardCache::~StillBoardCache() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool StillBoardCache::fit(int width, int height) {
    if (texture_ && width == width_ && height == height_) return true;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        // Logged once: every later frame is painted directly.
        engine::Log::write("StillBoardCache",
                           std::string("no cache texture, the board is drawn each frame: ") +
                               SDL_GetError());
        unusable_ = true;
        return false;
    }
    // The picture is opaque: copying it needs no blending.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = texture;
    width_ = width;
    height_ = height;
    // A new texture has no defined content, so it must be painted even if the key is unchanged.
    painted_ = false;
    return true;
}

bool StillBoardCache::draw(std::uint64_t key, int width, int height,
                           const std::function<void()>& paint) {
    if (unusable_ || width <= 0 || height <= 0 || !fit(width, height)) return false;
    // paint draws onto whatever target is set, so the caller's target is remembered here and put
    // back afterwards.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (!painted_ || key != key_) {
        if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
            engine::Log::write("StillBoardCache",
                               std::string("the cache cannot be drawn into: ") + SDL_GetError());
            unusable_ = true;
            SDL_SetRenderTarget(renderer_, target);
            return false;
        }
        paint();
        SDL_SetRenderTarget(renderer_, target);
        key_ = key;
        painted_ = true;
        ++repaints_;
    }
    // A clip rectangle still set would cut the copy; it stays off after the call.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    return true;
}
