/*
 * Turns rectangles, rounded boxes, ellipses and a small car into convex outlines and draws them as
 * triangles through SDL. Outlines are built around the origin, unrotated, with y pointing down;
 * fillConvex(), where every fill ends, rotates them, moves them to the centre and submits them.
 * Parts of a larger figure carry their offset inside the outline, so parts sharing a centre and
 * rotation turn as one rigid picture.
 */
#include "app/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

Uint8 channel(float value) {
    if (!(value > 0)) return 0;  // also NaN
    // Rounds to nearest: 0.5 becomes 127.5 and then 128. Values above 1 stay at 255.
    return static_cast<Uint8>(std::lround(std::min(value, 1.0f) * 255));
}

// Enough segments for a smooth curve of this radius, without flooding small dots.
int segmentsFor(float radius) {
    // Radius 10 gives 7, raised to 8; radius 40 gives 30; from about 86 on it stays at 64.
    return std::clamp(static_cast<int>(radius * 0.75f), 8, 64);
}

engine::Color darker(engine::Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

}  // namespace

SDL_Color ShapePainter::toSdl(engine::Color color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void ShapePainter::fillRect(engine::Rect rect, engine::Color color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    fillBox({rect.x + rect.width / 2, rect.y + rect.height / 2}, {rect.width, rect.height}, 0,
            color);
}

void ShapePainter::strokeRect(engine::Rect rect, float thickness, engine::Color color) {
    // Capped at half the shorter side so opposite bars cannot overlap. A 10 x 4 rectangle with
    // thickness 3 gets t = 2: the two horizontal bars fill it, and the side bars have height 0 and
    // are skipped by fillRect().
    const float t = std::min({thickness, rect.width / 2, rect.height / 2});
    if (t <= 0) return;
    fillRect({rect.x, rect.y, rect.width, t}, color);
    fillRect({rect.x, rect.y + rect.height - t, rect.width, t}, color);
    // The side bars fit between the horizontal ones, so a translucent colour is not blended twice
    // in the corners.
    fillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color);
    fillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, color);
}

void ShapePainter::fillBox(engine::Vec2 center, engine::Vec2 size, float rotation,
                           engine::Color color) {
    const float hx = size.x / 2, hy = size.y / 2;
    fillConvex(center, {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, rotation, color);
}

std::vector<engine::Vec2> ShapePainter::roundedOutline(engine::Vec2 offset, engine::Vec2 size,
                                                       float radius) {
    // A negative size draws like its positive counterpart, and the radius never exceeds half the
    // shorter side.
    const float hx = std::abs(size.x) / 2, hy = std::abs(size.y) / 2;
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    const int perCorner = std::max(2, segmentsFor(r) / 4);
    // Corner centres in drawing order, each with the angle its quarter arc starts at.
    const engine::Vec2 corners[4] = {
        {hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    // With y down, -pi/2 points up, so the outline starts at the top of the right upper corner and
    // runs clockwise on the screen.
    const float startAngles[4] = {-std::numbers::pi_v<float> / 2, 0, std::numbers::pi_v<float> / 2,
                                  std::numbers::pi_v<float>};
    std::vector<engine::Vec2> outline;
    outline.reserve(4 * (perCorner + 1));
    for (int c = 0; c < 4; ++c) {
        // Both ends of the arc are included; the straight edges are simply the lines from one
        // arc's end to the next one's start. With radius 0 the points of a corner coincide, and
        // the extra triangles cover no area.
        for (int i = 0; i <= perCorner; ++i) {
            const float a = startAngles[c] + (std::numbers::pi_v<float> / 2) * i / perCorner;
            outline.push_back({offset.x + corners[c].x + r * std::cos(a),
                               offset.y + corners[c].y + r * std::sin(a)});
        }
    }
    return outline;
}

void ShapePainter::fillRoundedBox(engine::Vec2 center, engine::Vec2 size, float radius,
                                  float rotation, engine::Color color) {
    fillConvex(center, roundedOutline({}, size, radius), rotation, color);
}

void ShapePainter::fillEllipse(engine::Vec2 center, engine::Vec2 size, float rotation,
                               engine::Color color) {
    const float rx = std::abs(size.x) / 2, ry = std::abs(size.y) / 2;
    const int segments = segmentsFor(std::max(rx, ry));
    std::vector<engine::Vec2> outline;
    outline.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / segments;
        outline.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
    fillConvex(center, outline, rotation, color);
}

void ShapePainter::fillCar(engine::Vec2 center, engine::Vec2 size, float rotation,
                           engine::Color color) {
    const float w = std::abs(size.x), h = std::abs(size.y);
    if (w <= 0 || h <= 0) return;
    // Parts in box fractions: the body takes the lower 55 %, the cabin sits on its middle, the
    // wheels straddle its lower edge.
    const float bodyTop = -h * 0.5f + h * 0.45f;
    const engine::Vec2 bodySize{w, h * 0.4f};
    const engine::Vec2 bodyOffset{0, bodyTop + bodySize.y / 2};
    const engine::Vec2 cabinSize{w * 0.55f, h * 0.4f};
    const engine::Vec2 cabinOffset{-w * 0.05f, bodyTop - cabinSize.y / 2 + h * 0.05f};
    const engine::Vec2 windowSize{cabinSize.x * 0.8f, cabinSize.y * 0.6f};
    const float wheelRadius = std::min(w * 0.12f, h * 0.2f);
    const float wheelY = h * 0.5f - wheelRadius;

    // Painted back to front: the body covers the cabin's lower edge, and the wheels go over the
    // body.
    fillConvex(center, roundedOutline(cabinOffset, cabinSize, cabinSize.y * 0.4f), rotation,
               darker(color, 0.85f));
    fillConvex(center,
               roundedOutline({cabinOffset.x, cabinOffset.y + cabinSize.y * 0.1f}, windowSize,
                              windowSize.y * 0.3f),
               rotation, {0.75f, 0.88f, 1.0f, color.a});
    fillConvex(center, roundedOutline(bodyOffset, bodySize, bodySize.y * 0.35f), rotation, color);
    for (float wheelX : {-w * 0.3f, w * 0.3f}) {
        std::vector<engine::Vec2> wheel;
        const int segments = segmentsFor(wheelRadius);
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * i / segments;
            wheel.push_back(
                {wheelX + wheelRadius * std::cos(a), wheelY + wheelRadius * std::sin(a)});
        }
        fillConvex(center, wheel, rotation, {0.12f, 0.12f, 0.14f, color.a});
    }
}

void ShapePainter::fillPart(engine::Vec2 center, engine::Vec2 offset, engine::Vec2 size,
                            float radius, float rotation, engine::Color color) {
    fillConvex(center, roundedOutline(offset, size, radius), rotation, color);
}

void ShapePainter::fillEllipsePart(engine::Vec2 center, engine::Vec2 offset, engine::Vec2 size,
                                   float rotation, engine::Color color) {
    const float rx = std::abs(size.x) / 2, ry = std::abs(size.y) / 2;
    const int segments = segmentsFor(std::max(rx, ry));
    std::vector<engine::Vec2> outline;
    outline.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / segments;
        // The offset is part of the point, so it is rotated around the centre together with the
        // ellipse.
        outline.push_back({offset.x + rx * std::cos(a), offset.y + ry * std::sin(a)});
    }
    fillConvex(center, outline, rotation, color);
}

void ShapePainter::fillConvex(engine::Vec2 center, const std::vector<engine::Vec2>& outline,
                              float rotation, engine::Color color) {
    // Fewer than three points enclose no area; the negated test also drops a NaN alpha.
    if (outline.size() < 3 || !(color.a > 0)) return;
    // Screen y points down, so a counter-clockwise turn on the screen negates the angle.
    const float radians = -rotation * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    const SDL_Color sdl = toSdl(color);
    auto vertex = [&](engine::Vec2 p) {
        return SDL_Vertex{
            {center.x + p.x * c - p.y * s, center.y + p.x * s + p.y * c}, sdl, {0, 0}};
    };
    // Cleared rather than rebuilt, so the buffer's capacity serves the next shape.
    vertices_.clear();
    const SDL_Vertex first = vertex(outline[0]);
    // A fan from the first point, which is why the outline has to be convex: n points give n - 2
    // triangles, so a box makes 2 triangles from 6 vertices.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        vertices_.push_back(first);
        vertices_.push_back(vertex(outline[i]));
        vertices_.push_back(vertex(outline[i + 1]));
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}
