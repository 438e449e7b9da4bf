/*
 * Turns a sprite name into a picture made of filled parts. draw picks the routine by name; the
 * routine lays out its parts as offsets from the centre, in fractions of the size, and passes each
 * one to the ShapePainter with the same centre and rotation, so that the picture turns as one
 * piece. Later parts cover earlier ones, so the order of the calls is the layering. Knows, Aspect
 * and Fit answer for a name without drawing, from name tests of their own: a new picture needs an
 * entry in both draw and Knows, and one in Aspect if its proportions are fixed.
 */
#include "app/sprite_book.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/shape_painter.h"

namespace {

constexpr std::string_view kBoxPrefix = "Boxes/";
constexpr std::string_view kTab = "Ui/tab";
constexpr std::string_view kTabTitle = "Ui/tabTitle";
constexpr engine::Color kTabBlue{0.25f, 0.55f, 0.95f, 1};
constexpr engine::Color kTabTitleBlue{0.15f, 0.36f, 0.78f, 1};

// Multiplies channel by channel, alpha included, so a white tint leaves the other colour
// unchanged.
engine::Color Times(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

struct BoxKind {
    std::string_view name;
    engine::Color color;
};

// One colour a kind, far enough apart to tell the boxes on the lot from each other.
constexpr std::array<BoxKind, 6> kBoxKinds{{
    {"random", {0.80f, 0.45f, 0.18f, 1}},
    {"shop", {0.20f, 0.50f, 0.90f, 1}},
    {"bonus", {0.25f, 0.70f, 0.30f, 1}},
    {"ultimate", {0.55f, 0.25f, 0.80f, 1}},
    {"cross", {0.15f, 0.70f, 0.70f, 1}},
    {"reward", {0.90f, 0.30f, 0.55f, 1}},
}};

// A factor below 1 darkens; above 1 the channels stop at 1. Alpha stays out of it, so that a
// shaded part fades together with the rest of its picture.
engine::Color shade(engine::Color c, float factor) {
    return {std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f),
            std::min(c.b * factor, 1.0f), c.a};
}

engine::Color withAlpha(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

engine::Color SpriteBook::BoxColor(std::string_view kind) {
    for (const BoxKind& box : kBoxKinds)
        if (box.name == kind) return box.color;
    return {0.55f, 0.55f, 0.55f, 1};
}

bool SpriteBook::Knows(std::string_view sprite) {
    // The prefix alone is enough for a box: "Boxes/other" is known too and gets BoxColor's grey,
    // just as in draw.
    return sprite.starts_with(kBoxPrefix) || sprite == "Cars/side" || sprite == "Cars/topDown" ||
           sprite == "Track/finish" || sprite == "Board/trash" || sprite == kTab ||
           sprite == kTabTitle;
}

float SpriteBook::Aspect(std::string_view sprite) {
    if (sprite == "Cars/side") return 1.7f;
    if (sprite == "Cars/topDown") return 2.0f;
    if (sprite.starts_with(kBoxPrefix) || sprite == "Board/trash") return 1.0f;
    // Names that fill their box and names the book does not know both end here, so 0 does not tell
    // them apart.
    return 0;
}

engine::Vec2 SpriteBook::Fit(std::string_view sprite, engine::Vec2 box) {
    const float aspect = Aspect(sprite);
    // The negated comparisons also catch NaN, and the test of box.y keeps the division below from
    // a zero height.
    if (!(aspect > 0) || !(box.y > 0)) return box;
    // With an aspect of 2, a box of 300 x 100 has the ratio 3, so its height is the limit and the
    // result is 200 x 100. A box of 100 x 100 is limited by its width and gives 100 x 50.
    if (box.x / box.y > aspect) return {box.y * aspect, box.y};
    return {box.x, box.x / aspect};
}

bool SpriteBook::draw(std::string_view sprite, engine::Vec2 center, engine::Vec2 size,
                      float rotation, engine::Color tint) {
    if (sprite.starts_with(kBoxPrefix)) {
        // Of the tint only the alpha counts here; the box keeps the colour of its kind.
        giftBox(withAlpha(BoxColor(sprite.substr(kBoxPrefix.size())), tint.a), center, size,
                rotation);
    } else if (sprite == "Cars/side") {
        shapes_.fillCar(center, size, rotation, tint);
    } else if (sprite == "Cars/topDown") {
        topDownCar(center, size, rotation, tint);
    } else if (sprite == "Track/finish") {
        chequered(center, size, rotation, tint.a);
    } else if (sprite == "Board/trash") {
        bin(center, size, rotation, tint);
    } else if (sprite == kTab || sprite == kTabTitle) {
        const engine::Color base = sprite == kTab ? kTabBlue : kTabTitleBlue;
        // The corner radius is a fifth of the shorter side: 10 pixels for a tab of 200 x 50.
        shapes_.fillPart(center, {}, size, std::min(std::abs(size.x), std::abs(size.y)) * 0.2f,
                         rotation, Times(base, tint));
    } else {
        return false;
    }
    return true;
}

void SpriteBook::giftBox(engine::Color body, engine::Vec2 center, engine::Vec2 size,
                         float rotation) {
    // A negative size is drawn like the positive one, not mirrored.
    const float w = std::abs(size.x), h = std::abs(size.y);
    // Screen offsets: y grows downwards. The box takes the lower 80 %, the bow the rest.
    const engine::Vec2 boxSize{w * 0.84f, h * 0.66f};
    // For h = 100 the box spans 17 - 33 = -16 to 17 + 33 = 50, so it stands on the bottom edge,
    // and the lid is centred on its top edge at -16.
    const engine::Vec2 boxAt{0, h * 0.17f};
    const engine::Vec2 lidSize{w * 0.96f, h * 0.2f};
    const engine::Vec2 lidAt{0, boxAt.y - boxSize.y / 2};
    const engine::Color ribbon{0.98f, 0.88f, 0.35f, body.a};
    // The ribbon keeps at least 2 pixels, so that it does not vanish on a small box.
    const float band = std::max(2.0f, w * 0.14f);

    shapes_.fillPart(center, boxAt, boxSize, boxSize.y * 0.08f, rotation, body);
    shapes_.fillPart(center, boxAt, {band, boxSize.y}, 0, rotation, ribbon);
    shapes_.fillPart(center, lidAt, lidSize, lidSize.y * 0.25f, rotation, shade(body, 0.8f));
    shapes_.fillPart(center, lidAt, {band, lidSize.y}, 0, rotation, ribbon);
    const engine::Vec2 loop{w * 0.26f, h * 0.2f};
    // For h = 100 the lid's top is at -26 and loopY is -33. The loops, 20 high, reach down to -23
    // and so overlap the lid instead of floating above it.
    const float loopY = lidAt.y - lidSize.y / 2 - loop.y * 0.35f;
    shapes_.fillEllipsePart(center, {-loop.x * 0.55f, loopY}, loop, rotation, ribbon);
    shapes_.fillEllipsePart(center, {loop.x * 0.55f, loopY}, loop, rotation, ribbon);
    // The knot comes last to cover the gap between the loops: for w = 100 they end at x = -1.3 and
    // 1.3, and the knot is 14 wide.
    shapes_.fillEllipsePart(center, {0, loopY + loop.y * 0.2f}, {band, band}, rotation,
                            shade(ribbon, 0.85f));
}

void SpriteBook::topDownCar(engine::Vec2 center, engine::Vec2 size, float rotation,
                            engine::Color tint) {
    const float w = std::abs(size.x), h = std::abs(size.y);
    const engine::Color tyre{0.1f, 0.1f, 0.12f, tint.a};
    const engine::Vec2 wheel{w * 0.22f, h * 0.2f};
    // The wheels go first so that the body hides their inner part: for h = 100 a lower wheel spans
    // y = 32 to 52 and the body ends at 40.
    for (float x : {-w * 0.3f, w * 0.3f})
        for (float y : {-h * 0.42f, h * 0.42f})
            shapes_.fillPart(center, {x, y}, wheel, wheel.y * 0.3f, rotation, tyre);
    shapes_.fillPart(center, {}, {w, h * 0.8f}, h * 0.3f, rotation, tint);
    // The windscreen towards the nose (+x), the roof behind it, a rear window.
    const engine::Color glass{0.75f, 0.88f, 1.0f, tint.a};
    shapes_.fillPart(center, {w * 0.14f, 0}, {w * 0.16f, h * 0.6f}, w * 0.04f, rotation, glass);
    // For w = 100 the roof runs from x = -22 to 6, exactly where the windscreen starts.
    shapes_.fillPart(center, {-w * 0.08f, 0}, {w * 0.28f, h * 0.6f}, w * 0.05f, rotation,
                     shade(tint, 0.8f));
    shapes_.fillPart(center, {-w * 0.3f, 0}, {w * 0.1f, h * 0.5f}, w * 0.03f, rotation, glass);
}

void SpriteBook::chequered(engine::Vec2 center, engine::Vec2 size, float rotation, float alpha) {
    const float w = std::abs(size.x), h = std::abs(size.y);
    // One row is half the height, so this count makes the cells about square: 200 x 40 gives 200 /
    // 20 = 10 columns. At least two columns put both colours in each row, and the inner max avoids
    // dividing by zero for a flat band.
    const int columns = std::max(2, static_cast<int>(std::lround(w / std::max(h / 2, 1.0f))));
    const engine::Vec2 cell{w / columns, h / 2};
    const engine::Color dark{0.08f, 0.08f, 0.08f, alpha}, light{0.97f, 0.97f, 0.97f, alpha};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < columns; ++column) {
            const engine::Vec2 at{-w / 2 + cell.x * (column + 0.5f),
                                  -h / 2 + cell.y * (row + 0.5f)};
            // A hair wider than a cell, so that no seam shows between neighbours when turned.
            shapes_.fillPart(center, at, {cell.x + 0.5f, cell.y + 0.5f}, 0, rotation,
                             (row + column) % 2 == 0 ? dark : light);
        }
    }
}

void SpriteBook::bin(engine::Vec2 center, engine::Vec2 size, float rotation, engine::Color tint) {
    const float w = std::abs(size.x), h = std::abs(size.y);
    const engine::Vec2 body{w * 0.7f, h * 0.68f};
    const engine::Vec2 bodyAt{0, h * 0.14f};
    shapes_.fillPart(center, bodyAt, body, w * 0.08f, rotation, tint);
    // Grooves, lid and handle share this darker tint, which sets them off from the body.
    const engine::Color groove = shade(tint, 0.7f);
    for (float x : {-body.x * 0.25f, 0.0f, body.x * 0.25f})
        shapes_.fillPart(center, {x, bodyAt.y}, {w * 0.06f, body.y * 0.7f}, w * 0.03f, rotation,
                         groove);
    // For h = 100 the body's top is at 14 - 34 = -20 and the lid spans -31 to -21, which leaves a
    // gap of one pixel that shows the lid as a separate part.
    const float lidY = bodyAt.y - body.y / 2 - h * 0.06f;
    shapes_.fillPart(center, {0, lidY}, {w * 0.86f, h * 0.1f}, h * 0.04f, rotation, groove);
    shapes_.fillPart(center, {0, lidY - h * 0.08f}, {w * 0.24f, h * 0.07f}, h * 0.03f, rotation,
                     groove);
}
