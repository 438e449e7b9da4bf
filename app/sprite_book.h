#pragma once

#include <string_view>

#include "engine/math.h"

class ShapePainter;

// The pictures behind the sprite names the game gives its board renderers, drawn from plain
// shapes. A name the book does not know is drawn as the renderer's own shape.
//
//   "Boxes/random", "Boxes/shop", "Boxes/bonus", "Boxes/ultimate", "Boxes/cross", "Boxes/reward"
//                     a gift box with ribbon and bow, in the colour of its kind
//   "Cars/side"       a car seen from the side, nose to the right, in the tint
//   "Cars/topDown"    a car seen from above, nose along the figure's x axis, in the tint
//   "Track/finish"    a chequered band of two rows
//   "Board/trash"     a bin with its lid, in the tint
//   "Ui/tab", "Ui/tabTitle"
//                     a tab button and its title back: rounded boxes in two blues times the
//                     tint, so a white tint is the brightest
//
// Sizes are the renderer's pixel box of the sprite; the tint's alpha applies to every part. The
// UI draws an image whose sprite the book knows as the picture, fitted into the image's rectangle
// at the picture's own proportions (Aspect).
class SpriteBook {
  public:
    explicit SpriteBook(ShapePainter& shapes) : shapes_(shapes) {}

    // Draws the picture of `sprite`; false (nothing drawn) for a name the book does not know.
    bool draw(std::string_view sprite, engine::Vec2 center, engine::Vec2 size, float rotation,
              engine::Color tint);

    // The colour of a box kind ("random", "shop", ...); grey for a kind not in the table.
    static engine::Color BoxColor(std::string_view kind);
    static bool Knows(std::string_view sprite);
    // Width over height of the picture, or 0 when it fills any box.
    static float Aspect(std::string_view sprite);
    // The largest box of the picture's proportions inside `box` (the box itself for 0).
    static engine::Vec2 Fit(std::string_view sprite, engine::Vec2 box);

  private:
    void giftBox(engine::Color body, engine::Vec2 center, engine::Vec2 size, float rotation);
    void topDownCar(engine::Vec2 center, engine::Vec2 size, float rotation, engine::Color tint);
    void chequered(engine::Vec2 center, engine::Vec2 size, float rotation, float alpha);
    void bin(engine::Vec2 center, engine::Vec2 size, float rotation, engine::Color tint);

    ShapePainter& shapes_;
};
