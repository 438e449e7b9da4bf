/*
 * Draws flags and profile badges from plain shapes and one centred text. Knows tells whether a
 * sprite name has a picture here; draw strips the prefix and passes the rest to flag or badge.
 * Both pick colours by hashing that rest, so a name keeps its colours from frame to frame without
 * any table.
 */
#include "app/identity_picture_painter.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/shape_painter.h"
#include "app/text_painter.h"
#include "engine/text.h"

namespace {

constexpr std::string_view kFlagPrefix = "Flags/";
constexpr std::string_view kProfilePrefix = "Profiles/";
constexpr std::string_view kUnknownFlag = "unknown";

// Colours a flag or a badge may take, bright enough under white text.
constexpr std::array<engine::Color, 10> kColours{{
    {0.80f, 0.16f, 0.20f, 1}, {0.12f, 0.35f, 0.75f, 1}, {0.10f, 0.55f, 0.30f, 1},
    {0.90f, 0.60f, 0.10f, 1}, {0.50f, 0.22f, 0.65f, 1}, {0.05f, 0.55f, 0.60f, 1},
    {0.75f, 0.35f, 0.10f, 1}, {0.20f, 0.25f, 0.35f, 1}, {0.85f, 0.30f, 0.55f, 1},
    {0.45f, 0.50f, 0.12f, 1},
}};

// Multiplies by 33 and adds each byte; unsigned overflow simply wraps. For "us" this gives
// 5863885.
std::size_t Hash(std::string_view text) {
    std::size_t h = 5381;
    for (unsigned char c : text) h = h * 33 + c;
    return h;
}

engine::Color Faded(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

// A bare prefix is refused: "Flags/" is not a picture, "Flags/us" is.
bool IdentityPicturePainter::Knows(std::string_view sprite) {
    return (sprite.starts_with(kFlagPrefix) && sprite.size() > kFlagPrefix.size()) ||
           (sprite.starts_with(kProfilePrefix) && sprite.size() > kProfilePrefix.size());
}

void IdentityPicturePainter::draw(std::string_view sprite, engine::Vec2 center, engine::Vec2 size,
                                  float alpha, int pixelSize) {
    // Whatever lacks the flag prefix is treated as a profile and loses its first 9 characters, so
    // pass only names that Knows accepts; substr throws on a shorter one.
    if (sprite.starts_with(kFlagPrefix))
        flag(sprite.substr(kFlagPrefix.size()), center, size, alpha, pixelSize);
    else
        badge(sprite.substr(kProfilePrefix.size()), center, size, alpha, pixelSize);
}

void IdentityPicturePainter::flag(std::string_view code, engine::Vec2 center, engine::Vec2 size,
                                  float alpha, int pixelSize) {
    // A cloth of 3:2 inside the box.
    const engine::Vec2 cloth = size.x / size.y > 1.5f ? engine::Vec2{size.y * 1.5f, size.y}
                                                      : engine::Vec2{size.x, size.x / 1.5f};
    shapes_.fillBox(center, cloth, 0, Faded({0.95f, 0.95f, 0.95f, 1}, alpha));
    if (code == kUnknownFlag) {
        shapes_.fillBox(center, {cloth.x - 4, cloth.y - 4}, 0, Faded({0.6f, 0.6f, 0.62f, 1}, alpha));
        label("?", center, cloth, alpha, pixelSize, {1, 1, 1, 1});
        return;
    }
    const std::size_t h = Hash(code);
    const engine::Color top = kColours[h % kColours.size()];
    // Uses the digits the top colour left over. For "us" the top index is 5 and the bottom one
    // (586388 + 3) % 10 = 1; the two can also coincide.
    const engine::Color bottom = kColours[(h / kColours.size() + 3) % kColours.size()];
    // The bands stay 2 pixels inside the cloth, and the middle third is left in its near-white. A
    // 90 by 60 cloth gets bands of 86 by about 18.7.
    const engine::Vec2 band{cloth.x - 4, (cloth.y - 4) / 3};
    shapes_.fillBox({center.x, center.y - band.y}, band, 0, Faded(top, alpha));
    shapes_.fillBox({center.x, center.y + band.y}, band, 0, Faded(bottom, alpha));
    std::string upper(code);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    label(upper, center, cloth, alpha, pixelSize, {0.1f, 0.1f, 0.12f, 1});
}

void IdentityPicturePainter::badge(std::string_view number, engine::Vec2 center, engine::Vec2 size,
                                   float alpha, int pixelSize) {
    const float diameter = std::min(size.x, size.y);
    shapes_.fillEllipse(center, {diameter, diameter}, 0, Faded({0.95f, 0.95f, 0.95f, 1}, alpha));
    const engine::Color face = kColours[Hash(number) % kColours.size()];
    // Being 6 pixels smaller than the disc beneath leaves a light ring 3 pixels wide.
    shapes_.fillEllipse(center, {diameter - 6, diameter - 6}, 0, Faded(face, alpha));
    label(number, center, {diameter, diameter}, alpha, pixelSize, {1, 1, 1, 1});
}

void IdentityPicturePainter::label(std::string_view text, engine::Vec2 center, engine::Vec2 size,
                                   float alpha, int pixelSize, engine::Color color) {
    const engine::Rect box{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    // Text never goes below 8 pixels. Alpha is passed separately, so the colour is not faded
    // beforehand.
    texts_.draw({{std::string(text), color}}, box, std::max(8, pixelSize),
                engine::TextAlignment::MiddleCenter, alpha, false);
}
