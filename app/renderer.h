#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/settled_pictures.h"
#include "app/shape_painter.h"
#include "app/sprite_book.h"
#include "app/still_board_cache.h"
#include "app/text_cache.h"
#include "app/text_painter.h"
#include "app/ui_renderer.h"
#include "engine/camera.h"
#include "engine/math.h"

namespace engine {
class ParticleEmitter;
class SpriteRenderer;
class World;
}  // namespace engine

// Draws one frame of a world onto the renderer's current target, reading the scene and never
// changing it. Order, back to front:
//   1. the background colour;
//   2. the board: sprite renderers and live particles of the active tree in world space through
//      the main camera, by ascending sorting order (an emitter's offset added to its order), then
//      far (high z) to near, then in scene-tree order; each sprite with its label on top. A
//      sprite name the SpriteBook knows is drawn as its picture, any other as the plain shape;
//   3. the canvas trees (UiRenderer).
// The background and the board's still pictures (sorting order kStillOrders or below: the map,
// the track, the plates, their tags and frames), followed by the pictures after them in the
// drawing order that have settled (SettledPictures: a parked car, a box at rest), come from the
// StillBoardCache, repainted only when one of them is drawn differently or the settled run grows
// or shrinks; what moves is drawn over the copy every frame.
class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, std::string fontPath);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static constexpr int kStillOrders = 1;

    engine::Color background{0.13f, 0.15f, 0.19f, 1};

    // Draws the frame; the canvas size is the size of the world's Screen.
    void draw(engine::World& world);
    const TextCache& textCache() const { return textCache_; }
    const StillBoardCache& stillCache() const { return still_; }

    // A sprite or the live particles of an emitter, with its place in the drawing order.
    struct BoardItem {
        int order;
        float z;
        const engine::SpriteRenderer* sprite;
        const engine::ParticleEmitter* emitter;
    };

  private:
    // How many leading items the cached picture holds; fills in the look of each sprite.
    std::size_t stillCount(const std::vector<BoardItem>& items, std::vector<std::uint64_t>& looks);
    void drawBackground(engine::Vec2 screen);
    void drawItems(const std::vector<BoardItem>& items, std::size_t from, std::size_t to,
                   const engine::CameraView& view);
    void drawSprite(const engine::SpriteRenderer& sprite, float z, const engine::CameraView& view,
                    float pixelsPerUnit);
    void drawShape(const engine::SpriteRenderer& sprite, engine::Vec2 center, engine::Vec2 size,
                   float rotation);

    SDL_Renderer* renderer_;
    ShapePainter shapes_;
    SpriteBook sprites_;
    TextCache textCache_;
    TextPainter texts_;
    UiRenderer ui_;
    StillBoardCache still_;
    SettledPictures settled_;
};
