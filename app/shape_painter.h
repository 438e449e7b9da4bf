#pragma once

#include <vector>

#include <SDL.h>

#include "engine/math.h"

// Filled shapes on an SDL renderer, made of triangles so that they rotate and blend. Positions
// are canvas pixels (top-left origin, y down); rotations are degrees, counter-clockwise on the
// screen; colours are 0..1 and their alpha blends.
class ShapePainter {
  public:
    explicit ShapePainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    static SDL_Color toSdl(engine::Color color);

    // A rectangle given by its top-left corner and size, unrotated.
    void fillRect(engine::Rect rect, engine::Color color);
    // An outline `thickness` pixels wide inside the rectangle.
    void strokeRect(engine::Rect rect, float thickness, engine::Color color);
    // Shapes centred on `center` with `size` pixels, turned by `rotation` about the centre.
    void fillBox(engine::Vec2 center, engine::Vec2 size, float rotation, engine::Color color);
    void fillRoundedBox(engine::Vec2 center, engine::Vec2 size, float radius, float rotation,
                        engine::Color color);
    void fillEllipse(engine::Vec2 center, engine::Vec2 size, float rotation, engine::Color color);
    void fillCircle(engine::Vec2 center, float radius, engine::Color color) {
        fillEllipse(center, {radius * 2, radius * 2}, 0, color);
    }
    // A car seen from the side, nose to the right before rotation: body, cabin with a window and
    // two wheels, all inside the box of `size`.
    void fillCar(engine::Vec2 center, engine::Vec2 size, float rotation, engine::Color color);

    // Parts of a figure centred on `center` and turned by `rotation` as a whole: a rounded box
    // or an ellipse of `size` whose centre lies `offset` from the figure's centre before the turn.
    void fillPart(engine::Vec2 center, engine::Vec2 offset, engine::Vec2 size, float radius,
                  float rotation, engine::Color color);
    void fillEllipsePart(engine::Vec2 center, engine::Vec2 offset, engine::Vec2 size,
                         float rotation, engine::Color color);

  private:
    // Fills a convex outline given relative to `center`, turned by `rotation`.
    void fillConvex(engine::Vec2 center, const std::vector<engine::Vec2>& outline, float rotation,
                    engine::Color color);
    static std::vector<engine::Vec2> roundedOutline(engine::Vec2 offset, engine::Vec2 size,
                                                    float radius);

    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
};
