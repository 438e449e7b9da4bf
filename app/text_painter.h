#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "app/text_cache.h"
#include "engine/math.h"
#include "engine/text.h"

// Lays out coloured runs of text in a box and draws them: lines break at '\n' and, when the box
// has a width, between words that would overflow it; each line is aligned on its own and the
// block as a whole. Box coordinates are canvas pixels, top-left origin.
class TextPainter {
  public:
    TextPainter(SDL_Renderer* renderer, TextCache& cache) : renderer_(renderer), cache_(cache) {}

    struct Piece {
        std::string text;
        engine::Color color;
        int width = 0;
    };
    using Line = std::vector<Piece>;

    // The runs broken into lines; wrapWidth <= 0 breaks only at '\n'.
    std::vector<Line> layout(const std::vector<engine::TextRun>& runs, int pixelSize,
                             float wrapWidth);

    // Draws the runs in `box`; `alpha` multiplies every run's own alpha. With `rotation`
    // (degrees, counter-clockwise) each line turns about the box's centre.
    void draw(const std::vector<engine::TextRun>& runs, engine::Rect box, int pixelSize,
              engine::TextAlignment alignment, float alpha, bool wrap = true, float rotation = 0);

  private:
    SDL_Renderer* renderer_;
    TextCache& cache_;
};
