#pragma once

#include <string_view>

#include "engine/math.h"

class ShapePainter;
class TextPainter;

// The player-identity pictures of the sheet, drawn from shapes and text on the desktop:
//   "Flags/<code>"     a flag: a cloth in two colours picked by the code, with the code on it
//                      in capitals ("Flags/unknown" is a grey cloth with "?")
//   "Profiles/<n>"     a profile picture: a round badge in a colour picked by n, with n on it
class IdentityPicturePainter {
  public:
    IdentityPicturePainter(ShapePainter& shapes, TextPainter& texts)
        : shapes_(shapes), texts_(texts) {}

    static bool Knows(std::string_view sprite);
    // Draws the picture centred on `center` inside `size` (pixels), text at `pixelSize`.
    void draw(std::string_view sprite, engine::Vec2 center, engine::Vec2 size, float alpha,
              int pixelSize);

  private:
    void flag(std::string_view code, engine::Vec2 center, engine::Vec2 size, float alpha,
              int pixelSize);
    void badge(std::string_view number, engine::Vec2 center, engine::Vec2 size, float alpha,
               int pixelSize);
    void label(std::string_view text, engine::Vec2 center, engine::Vec2 size, float alpha,
               int pixelSize, engine::Color color);

    ShapePainter& shapes_;
    TextPainter& texts_;
};
