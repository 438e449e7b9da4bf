/*
 * Paints the nodes UiTree::collect returns, one after another, through the shape, sprite, identity
 * and text painters. For each node, draw works out the clip from the scroll views above it and
 * sets it on the SDL renderer before drawNode runs. drawNode then lays down images, particles,
 * controls and texts in that order, so a label ends up above its button's face. Images and texts
 * use the turned Placement, while controls are drawn from the node's unturned screenRect. The clip
 * is renderer state shared by every painter, so whoever narrows it has to put it back.
 */
#include "app/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/particle_emitter.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/world.h"

namespace {

constexpr engine::Color kControlFace{0.82f, 0.84f, 0.88f, 1};
constexpr engine::Color kControlEdge{0.35f, 0.37f, 0.42f, 1};
// Translucent black laid over a finished control, so it darkens the game's own images as well as
// the plain look.
constexpr engine::Color kDisabledShade{0, 0, 0, 0.35f};
constexpr engine::Color kSliderTrack{0.25f, 0.27f, 0.32f, 1};
constexpr engine::Color kSliderFill{0.30f, 0.65f, 0.95f, 1};
constexpr engine::Color kSliderHandle{0.96f, 0.96f, 0.96f, 1};
constexpr engine::Color kCheckMark{0.20f, 0.70f, 0.35f, 1};
constexpr engine::Color kFieldFace{1, 1, 1, 1};
constexpr engine::Color kFieldText{0.10f, 0.10f, 0.12f, 1};

// Scales only the alpha: kDisabledShade on a node at alpha 0.5 is drawn with 0.175.
engine::Color faded(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// The same turn as ShapePainter's: counter-clockwise on the screen (y down).
engine::Vec2 rotate(engine::Vec2 p, float degrees) {
    // Negated because y grows downwards: 90 degrees takes (1, 0) to (0, -1), which is up on the
    // screen.
    const float radians = -degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Disabled images don't count, so a control whose images are all switched off falls back to its
// plain look.
bool hasEnabledImage(const engine::GameObject& object) {
    for (const auto* image : object.getComponents<engine::Image>())
        if (image->enabled) return true;
    return false;
}

engine::Rect intersect(engine::Rect a, engine::Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet give a zero size instead of a negative one: spans 0 to 10 and 20
    // to 30 give x 20 and width 0. draw tests for this to skip a node.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Moves the centre and adds up the angles, but leaves the size unturned for the painters to
// rotate. With a pivot at (100, 100), a centre at (150, 100) and 90 degrees, the centre lands at
// (100, 50) with rotation 90.
UiRenderer::Placement UiRenderer::placementOf(const engine::UiNode& node) {
    const engine::Rect r = node.screenRect;
    Placement placement{{r.x + r.width / 2, r.y + r.height / 2}, {r.width, r.height}, 0};
    // Layout ignores rotation, so every pivot below is where it would be unturned: turning about
    // the nearest element first and the outermost last composes the parents' turns correctly.
    for (const engine::GameObject* o = node.object; o != nullptr; o = o->parent()) {
        const float degrees = o->transform.localRotation;
        if (degrees == 0) continue;
        const auto* rect = o->getComponent<engine::RectTransform>();
        // Without a RectTransform there is no pivot to turn about, so such an object's rotation is
        // passed over.
        if (!rect) continue;
        const engine::Vec2 pivot = rect->screenPosition();
        placement.center = pivot + rotate(placement.center - pivot, degrees);
        placement.rotation += degrees;
    }
    return placement;
}

// Starts at the parent, so a scroll view's own images are not cut by its own viewport. No value
// means no clipping at all, which differs from an empty rectangle, where nothing can show.
std::optional<engine::Rect> UiRenderer::clipOf(const engine::UiNode& node) {
    std::optional<engine::Rect> clip;
    for (const engine::GameObject* o = node.object->parent(); o != nullptr; o = o->parent()) {
        if (!o->getComponent<engine::ScrollRect>()) continue;
        const auto* rect = o->getComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect viewport = rect->screenRect();
        // Nested scroll views narrow the clip step by step, so content shows only where all the
        // viewports overlap.
        clip = clip ? intersect(*clip, viewport) : viewport;
    }
    return clip;
}

float UiRenderer::pixelsPerUnit(const engine::UiNode& node) {
    const engine::Rect own = node.rect->rect();
    // Height decides first and width stands in when the height is zero: a rectangle 50 units tall
    // shown 100 pixels tall gives 2. An element with neither would divide by zero, hence the
    // fallback to the transform's scale factor.
    if (own.height > 0) return node.screenRect.height / own.height;
    if (own.width > 0) return node.screenRect.width / own.width;
    return node.rect->scaleFactor();
}

void UiRenderer::setClip(const std::optional<engine::Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL clips in whole pixels. The origin rounds down and the size up, so x 10.6 with width 20.2
    // becomes 10 and 21, and a sliver 0.3 wide still gets one pixel.
    const SDL_Rect rect{
        static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
        static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void UiRenderer::draw(engine::World& world) {
    const long frame = world.time().frameCount;
    for (const auto& node : engine::UiTree::collect(world)) {
        // Written as a negated comparison so that a NaN alpha is skipped along with zero and
        // negative ones.
        if (!node.object || !node.rect || !(node.alpha > 0)) continue;
        const auto clip = clipOf(node);
        if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
        setClip(clip);
        drawNode(node, frame);
    }
    // The clip outlives this call, so the last node's would otherwise cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiRenderer::drawNode(const engine::UiNode& node, long frame) {
    const engine::GameObject& object = *node.object;
    const Placement placement = placementOf(node);

    for (const auto* image : object.getComponents<engine::Image>()) {
        if (!image->enabled) continue;
        float width = placement.size.x;
        engine::Vec2 center = placement.center;
        if (image->type == engine::Image::Type::Filled) {
            // Horizontal fill from the left edge: only the filled part is drawn.
            width *= image->fillAmount();
            // Shifts the centre back by half the missing width, along the element's own turned
            // axis, so the left edge stays put. At 200 wide and half filled, the width is 100 and
            // the shift is -50.
            center = center + rotate({(width - placement.size.x) / 2, 0}, placement.rotation);
        }
        if (width <= 0) continue;
        // Known sprites are drawn as pictures only for Simple images, with the identity painter
        // asked before the SpriteBook. Everything else, a Filled image included, becomes a flat
        // box in its drawn colour.
        if (image->type == engine::Image::Type::Simple &&
            IdentityPicturePainter::Knows(image->sprite)) {
            // The text size follows the shorter side: a 100 by 200 element gets 32 pixels.
            const int pixelSize = static_cast<int>(
                std::lround(std::min(placement.size.x, placement.size.y) * 0.32f));
            identity_.draw(image->sprite, center, placement.size, node.alpha * image->color.a,
                           pixelSize);
            continue;
        }
        if (image->type == engine::Image::Type::Simple && SpriteBook::Knows(image->sprite)) {
            sprites_.draw(image->sprite, center, SpriteBook::Fit(image->sprite, placement.size),
                          placement.rotation, faded(image->drawnColor(), node.alpha));
            continue;
        }
        shapes_.fillBox(center, {width, placement.size.y}, placement.rotation,
                        faded(image->drawnColor(), node.alpha));
    }

    drawParticles(node, placement.center);
    if (object.getComponent<engine::Button>()) drawButton(node);
    if (object.getComponent<engine::Toggle>()) drawToggle(node);
    if (object.getComponent<engine::Slider>()) drawSlider(node);
    if (object.getComponent<engine::InputField>()) drawInputField(node, frame);

    for (const auto* text : object.getComponents<engine::Text>()) {
        if (!text->enabled) continue;
        const int pixelSize = static_cast<int>(std::lround(text->fontSize * pixelsPerUnit(node)));
        // The box is unturned but sits around the turned centre, because TextPainter rotates the
        // lines about the box's centre itself. Centre (100, 50) and size 80 by 20 give a top-left
        // of (60, 40).
        const engine::Rect box{placement.center.x - placement.size.x / 2,
                               placement.center.y - placement.size.y / 2, placement.size.x,
                               placement.size.y};
        texts_.draw(text->runs(), box, pixelSize, text->alignment, node.alpha, true,
                    placement.rotation);
    }
}

void UiRenderer::drawParticles(const engine::UiNode& node, engine::Vec2 center) {
    // A screen element's particles fly in canvas units from the element's own position.
    const engine::Vec3 origin = node.object->worldPosition();
    const float scale = pixelsPerUnit(node);
    for (const auto* emitter : node.object->getComponents<engine::ParticleEmitter>())
        for (const auto& particle : emitter->particles()) {
            const engine::Vec3 offset = particle.position - origin;
            // World y points up and canvas y down, hence the minus. The particle's size counts as
            // a diameter, and the radius never drops below 1.5 pixels, so tiny particles stay
            // visible.
            shapes_.fillCircle({center.x + offset.x * scale, center.y - offset.y * scale},
                               std::max(1.5f, particle.size * scale / 2),
                               faded(particle.color, node.alpha));
        }
}

void UiRenderer::drawButton(const engine::UiNode& node) {
    const auto* button = node.object->getComponent<engine::Button>();
    const engine::Rect r = node.screenRect;
    const engine::Vec2 center{r.x + r.width / 2, r.y + r.height / 2};
    const float radius = std::min(r.width, r.height) * 0.2f;
    if (!hasEnabledImage(*node.object)) {
        shapes_.fillRoundedBox(center, {r.width, r.height}, radius, 0,
                               faded(kControlEdge, node.alpha));
        // Four pixels smaller about the same centre, which leaves a two-pixel rim of the edge
        // colour.
        shapes_.fillRoundedBox(center, {r.width - 4, r.height - 4}, radius, 0,
                               faded(kControlFace, node.alpha));
    }
    if (!button->isInteractable())
        shapes_.fillRoundedBox(center, {r.width, r.height}, radius, 0,
                               faded(kDisabledShade, node.alpha));
}

void UiRenderer::drawToggle(const engine::UiNode& node) {
    // A toggle whose look the game built from images keeps it; otherwise a check box at its left.
    if (node.object->getComponentInChildren<engine::Image>()) return;
    const auto* toggle = node.object->getComponent<engine::Toggle>();
    const engine::Rect r = node.screenRect;
    const float side = std::min(r.width, r.height) * 0.8f;
    // Both offsets come from the height, so the left margin equals the top one: a 200 by 40 toggle
    // gets a 32-pixel box set in by 4.
    const engine::Rect box{r.x + (r.height - side) / 2, r.y + (r.height - side) / 2, side, side};
    shapes_.fillRect(box, faded(kFieldFace, node.alpha));
    shapes_.strokeRect(box, std::max(2.0f, side * 0.08f), faded(kControlEdge, node.alpha));
    if (toggle->isOn()) {
        // A quarter off each side leaves a mark half as wide as the box: 16 pixels in a 32-pixel
        // one.
        const float inset = side * 0.25f;
        shapes_.fillRect({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset},
                         faded(kCheckMark, node.alpha));
    }
    if (!toggle->isInteractable()) shapes_.fillRect(box, faded(kDisabledShade, node.alpha));
}

void UiRenderer::drawSlider(const engine::UiNode& node) {
    const auto* slider = node.object->getComponent<engine::Slider>();
    const engine::Rect r = node.screenRect;
    // Clamped so that the fill and the handle's centre can't leave the track.
    const float value = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    const float handleRadius = std::min(r.height / 2, r.width / 4);
    const float trackHeight = std::max(2.0f, r.height * 0.3f);
    const float centerY = r.y + r.height / 2;
    const float fillEnd = r.x + r.width * value;
    shapes_.fillRoundedBox({r.x + r.width / 2, centerY}, {r.width, trackHeight}, trackHeight / 2, 0,
                           faded(kSliderTrack, node.alpha));
    // The fill is centred at half its own length to keep its left end on the track's: 200 wide at
    // value 0.25 gives 50 pixels centred 25 from the left. At zero there is nothing to fill.
    if (value > 0)
        shapes_.fillRoundedBox({r.x + r.width * value / 2, centerY}, {r.width * value, trackHeight},
                               trackHeight / 2, 0, faded(kSliderFill, node.alpha));
    shapes_.fillCircle({fillEnd, centerY}, handleRadius, faded(kControlEdge, node.alpha));
    shapes_.fillCircle({fillEnd, centerY}, std::max(1.0f, handleRadius - 2),
                       faded(kSliderHandle, node.alpha));
    if (!slider->isInteractable()) shapes_.fillRect(r, faded(kDisabledShade, node.alpha));
}

void UiRenderer::drawInputField(const engine::UiNode& node, long frame) {
    const auto* field = node.object->getComponent<engine::InputField>();
    const engine::Rect r = node.screenRect;
    if (!hasEnabledImage(*node.object)) {
        shapes_.fillRect(r, faded(kFieldFace, node.alpha));
        shapes_.strokeRect(r, 2, faded(kControlEdge, node.alpha));
    }
    const float padding = std::max(4.0f, r.height * 0.15f);
    const engine::Rect inner{r.x + padding, r.y, std::max(0.0f, r.width - 2 * padding), r.height};
    const int pixelSize = static_cast<int>(std::lround(r.height * 0.5f));
    // A text longer than the field is cut at its edges, not spilled over its neighbours.
    const auto outer = clipOf(node);
    // setClip replaces the current clip instead of narrowing it, so the scroll views' clip has to
    // be intersected in here, or the field would show outside its viewport.
    setClip(outer ? intersect(*outer, r) : r);
    texts_.draw({{field->text(), kFieldText}}, inner, pixelSize, engine::TextAlignment::MiddleLeft,
                node.alpha, false);
    // The caret blinks by frame count: shown for frames 0 to 29, hidden for 30 to 59, and so on.
    if (field->isFocused() && (frame / 30) % 2 == 0) {
        // Measures with the same text, size and lack of wrapping as the draw above, so the caret
        // meets the end of the first line. front() needs layout to return at least one line, even
        // for an empty field.
        const auto lines = texts_.layout({{field->text(), kFieldText}}, pixelSize, 0);
        float width = 0;
        for (const auto& piece : lines.front()) width += static_cast<float>(piece.width);
        // Text wider than the field would push the caret out of sight, so it stops at the right
        // padding: in a 100-pixel field with padding 6 it goes no further than 94.
        const float caretX = std::min(inner.x + width + 1, r.x + r.width - padding);
        shapes_.fillRect({caretX, r.y + r.height * 0.2f, 2, r.height * 0.6f},
                         faded(kFieldText, node.alpha));
    }
    // drawNode still draws this object's own texts after this, and they are bound only by the
    // scroll views.
    setClip(outer);
}
