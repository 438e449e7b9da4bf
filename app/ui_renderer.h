#pragma once

#include <optional>

#include <SDL.h>

#include "app/identity_picture_painter.h"
#include "app/shape_painter.h"
#include "app/sprite_book.h"
#include "app/text_painter.h"
#include "engine/math.h"
#include "engine/ui_tree.h"

namespace engine {
class World;
}

// Draws the world's canvas trees over the board, back to front as UiTree::collect orders them.
// It only reads the UI components: images (colour, horizontal fill; an image whose sprite the
// SpriteBook knows shows that picture, fitted into its rectangle), texts (size, colour runs,
// alignment), and the controls, which get a plain look of their own where the game gave them
// none (a button without an image, a toggle without images, every slider's track, fill and
// handle, an input field's box, text and caret). CanvasGroup alphas multiply down the tree, the
// content of a scroll view is clipped to its viewport, and rotations of elements turn their
// images and texts about the rotated element's pivot.
class UiRenderer {
  public:
    UiRenderer(SDL_Renderer* renderer, ShapePainter& shapes, SpriteBook& sprites,
               TextPainter& texts)
        : renderer_(renderer), shapes_(shapes), sprites_(sprites), texts_(texts) {}

    void draw(engine::World& world);

  private:
    // Where an element ends up once the rotations of it and its parents are applied.
    struct Placement {
        engine::Vec2 center;
        engine::Vec2 size;
        float rotation = 0;
    };
    static Placement placementOf(const engine::UiNode& node);
    static std::optional<engine::Rect> clipOf(const engine::UiNode& node);
    // Canvas pixels per unit of the element's own rectangle (canvas scale and object scale).
    static float pixelsPerUnit(const engine::UiNode& node);

    void drawNode(const engine::UiNode& node, long frame);
    void drawParticles(const engine::UiNode& node, engine::Vec2 center);
    void drawButton(const engine::UiNode& node);
    void drawToggle(const engine::UiNode& node);
    void drawSlider(const engine::UiNode& node);
    void drawInputField(const engine::UiNode& node, long frame);
    void setClip(const std::optional<engine::Rect>& clip);

    SDL_Renderer* renderer_;
    ShapePainter& shapes_;
    SpriteBook& sprites_;
    TextPainter& texts_;
    IdentityPicturePainter identity_{shapes_, texts_};
};
