/*
 * Draws a world onto the canvas: the background, the board's sprites and particles in sorted
 * order, then the UI. Each frame the board is collected from the object tree and sorted, its
 * sprites are fingerprinted, and stillCount finds how many leading items may come from one cached
 * picture. The remaining items are drawn live on top of it. The settled and still members carry
 * knowledge between frames, so the counting has to come before the cached picture is asked for.
 */
#include "app/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/particle_emitter.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace {

using BoardItem = Renderer::BoardItem;

void collect(const engine::GameObject& object, std::vector<BoardItem>& items) {
    // An inactive or destroyed object takes its whole subtree out of the drawing.
    if (!object.activeSelf() || object.isDestroyed()) return;
    for (const auto* sprite : object.getComponents<engine::SpriteRenderer>())
        if (sprite->visible)
            items.push_back({sprite->sortingOrder, object.worldPosition().z, sprite, nullptr});
    // A screen element's particles are the UI's to draw.
    const bool onScreen = object.getComponent<engine::RectTransform>() != nullptr;
    // Emitters without particles are left out, which also keeps them from ending the run of still
    // items in stillCount.
    for (const auto* emitter : object.getComponents<engine::ParticleEmitter>())
        if (!onScreen && emitter->particleCount() > 0)
            items.push_back({emitter->sortingOrder + emitter->sortingOffset,
                             object.worldPosition().z, nullptr, emitter});
    for (const auto& child : object.children()) collect(*child, items);
}

// Adds up the local rotations to the root in degrees without wrapping: 30 inside a parent at 350
// gives 380.
float worldRotation(const engine::GameObject& object) {
    float degrees = 0;
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent())
        degrees += o->transform.localRotation;
    return degrees;
}

// Dark labels on light shapes, light labels on dark ones.
engine::Color labelColorOn(engine::Color fill) {
    // The red 0.86, 0.20, 0.20 comes to about 0.40 and gets a white label; the yellow 0.98, 0.80,
    // 0.15 comes to about 0.78 and gets a dark one.
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luminance > 0.55f ? engine::Color{0.08f, 0.08f, 0.1f, 1} : engine::Color{1, 1, 1, 1};
}

bool offScreen(engine::Vec2 center, engine::Vec2 size, engine::Vec2 screen) {
    // Half the diagonal is at most about 0.71 of the longer side, so the full side always covers
    // it.
    const float reach = std::max(size.x, size.y);  // enough for any rotation
    return center.x + reach < 0 || center.y + reach < 0 || center.x - reach > screen.x ||
           center.y - reach > screen.y;
}

std::vector<BoardItem> sortedBoard(engine::World& world) {
    std::vector<BoardItem> items;
    for (const auto& root : world.roots()) collect(*root, items);
    // Larger z is drawn first, so smaller z ends up on top. The sort is stable so that ties keep
    // their tree order; if they swapped between frames, the picture would flicker and the still
    // key would change.
    std::stable_sort(items.begin(), items.end(), [](const BoardItem& a, const BoardItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
    return items;
}

// FNV-1a over everything that decides how a picture is drawn.
class Fingerprint {
  public:
    // Hashes the raw bytes, so it suits plain values without padding. A type that points to its
    // content would be hashed by address, which is why strings have their own overload.
    template <class T>
    void add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) mix(bytes[i]);
    }
    void add(const std::string& text) {
        // The length goes in first, so that "ab" then "c" differs from "a" then "bc".
        add(text.size());
        for (const char c : text) mix(static_cast<unsigned char>(c));
    }
    std::uint64_t value() const { return hash_; }

  private:
    void mix(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 1099511628211ull;
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

// How a sprite is drawn in this frame, apart from the camera.
std::uint64_t lookOf(const BoardItem& item) {
    // Needs an item with a sprite; emitter items hold null here. A new sprite property that
    // affects drawing must be added below, or the cached picture would go on showing the old look.
    const engine::SpriteRenderer& sprite = *item.sprite;
    Fingerprint print;
    print.add(&sprite);
    print.add(item.order);
    print.add(sprite.bounds());
    print.add(item.z);
    print.add(worldRotation(sprite.gameObject()));
    print.add(sprite.color);
    print.add(sprite.shape);
    print.add(sprite.sprite);
    print.add(sprite.label);
    return print.value();
}

// The key changes with the screen size, the zoom, the place where the world's origin lands, the
// background, or one of the first count looks. Items past count are left out, so live sprites can
// move without invalidating the cached picture.
std::uint64_t stillKey(const std::vector<std::uint64_t>& looks, std::size_t count,
                       const engine::CameraView& view, engine::Color background) {
    Fingerprint print;
    print.add(view.screenSize.x);
    print.add(view.screenSize.y);
    print.add(view.orthographicSize);
    print.add(view.worldToScreen({0, 0, 0}));
    print.add(background);
    print.add(count);
    for (std::size_t i = 0; i < count; ++i) print.add(looks[i]);
    return print.value();
}

}  // namespace

// Later members are built from earlier ones, so their declaration order must match this list.
Renderer::Renderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer),
      shapes_(renderer),
      sprites_(shapes_),
      textCache_(renderer, std::move(fontPath)),
      texts_(renderer, textCache_),
      ui_(renderer, shapes_, sprites_, texts_),
      still_(renderer) {}

void Renderer::draw(engine::World& world) {
    const engine::Screen& screen = engine::Screen::of(world);
    const engine::Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const engine::CameraView view = engine::Camera::mainView(world);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const std::vector<BoardItem> items = sortedBoard(world);
    std::vector<std::uint64_t> looks(items.size(), 0);
    std::size_t still = stillCount(items, looks);
    // The lambda paints exactly what the key describes: the background and the first still items.
    const bool cached =
        still_.draw(stillKey(looks, still, view, background), screen.width, screen.height, [&] {
            drawBackground(size);
            drawItems(items, 0, still, view);
        });
    // Without a cached picture, the background is drawn directly and still drops to 0, so the call
    // below draws the whole board live.
    if (!cached) {
        drawBackground(size);
        still = 0;
    }
    drawItems(items, still, items.size(), view);
    ui_.draw(world);
    // Comes after the board and the UI, when this frame's texts have all been drawn.
    textCache_.sweep();
}

std::size_t Renderer::stillCount(const std::vector<BoardItem>& items,
                                 std::vector<std::uint64_t>& looks) {
    settled_.beginFrame();
    // Covers all sprites, including those behind the still run, so that settled_ sees each one's
    // look in every frame. Emitters keep a look of 0.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].sprite) continue;
        looks[i] = lookOf(items[i]);
        settled_.see(items[i].sprite, looks[i]);
    }
    // The still board, then the settled pictures up to the first one that is not: whatever
    // comes after a live picture in the drawing order has to be drawn after it.
    std::size_t n = 0;
    while (n < items.size() && items[n].sprite != nullptr && items[n].order <= kStillOrders) ++n;
    while (n < items.size() && items[n].sprite != nullptr && settled_.settled(items[n].sprite)) ++n;
    // Low-order sprites enter without the settled test; a change in one shows up in the key
    // instead. With five of them, two settled sprites, an emitter and another settled sprite, the
    // result is 7, and the last sprite is drawn live after the emitter.
    return n;
}

void Renderer::drawBackground(engine::Vec2 screen) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    shapes_.fillRect({0, 0, screen.x, screen.y}, background);
}

void Renderer::drawShape(const engine::SpriteRenderer& sprite, engine::Vec2 center,
                         engine::Vec2 size, float rotation) {
    switch (sprite.shape) {
        case engine::SpriteRenderer::Shape::Rectangle:
            shapes_.fillBox(center, size, rotation, sprite.color);
            break;
        case engine::SpriteRenderer::Shape::RoundedRectangle:
            // The corner radius is a fifth of the shorter side: 28 pixels for a 200 by 140 box.
            shapes_.fillRoundedBox(center, size, std::min(size.x, size.y) * 0.2f, rotation,
                                   sprite.color);
            break;
        case engine::SpriteRenderer::Shape::Circle:
            shapes_.fillEllipse(center, size, rotation, sprite.color);
            break;
        case engine::SpriteRenderer::Shape::Car:
            shapes_.fillCar(center, size, rotation, sprite.color);
            break;
    }
}

void Renderer::drawItems(const std::vector<BoardItem>& items, std::size_t from, std::size_t to,
                         const engine::CameraView& view) {
    // A camera size of zero or less gives a scale of 0 instead of a division by zero.
    const float pixelsPerUnit =
        view.orthographicSize > 0 ? view.screenSize.y / (2 * view.orthographicSize) : 0;
    for (std::size_t i = from; i < to; ++i) {
        const BoardItem& item = items[i];
        if (item.sprite) {
            drawSprite(*item.sprite, item.z, view, pixelsPerUnit);
            continue;
        }
        for (const auto& particle : item.emitter->particles()) {
            const engine::Vec3 at = view.worldToScreen(particle.position);
            // The particle's size is its diameter: 0.12 at 100 pixels per unit gives a radius of
            // 6. Tiny ones are held at 1.5 pixels so that they stay visible.
            const float radius = std::max(1.5f, particle.size * pixelsPerUnit / 2);
            shapes_.fillCircle({at.x, at.y}, radius, particle.color);
        }
    }
}

void Renderer::drawSprite(const engine::SpriteRenderer& sprite, float z,
                          const engine::CameraView& view, float pixelsPerUnit) {
    const engine::Rect bounds = sprite.bounds();
    const engine::Vec3 centerWorld{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, z};
    const engine::Vec3 at = view.worldToScreen(centerWorld);
    const engine::Vec2 center{at.x, at.y};
    // The absolute values keep the size positive when the bounds have a negative side.
    const engine::Vec2 size{std::abs(bounds.width) * pixelsPerUnit,
                            std::abs(bounds.height) * pixelsPerUnit};
    if (offScreen(center, size, view.screenSize)) return;
    const float rotation = worldRotation(sprite.gameObject());
    // The picture of a sprite name the book knows stands in for the plain shape.
    if (sprite.sprite.empty() ||
        !sprites_.draw(sprite.sprite, center, size, rotation, sprite.color))
        drawShape(sprite, center, size, rotation);
    if (!sprite.label.empty()) {
        // The label follows the shape's size: 200 by 140 gives min(42, 50) = 42 pixels, while 20
        // by 20 gives 5 and is raised to 10. The box takes no rotation, so the text stays upright
        // on a turned sprite.
        const int pixelSize =
            static_cast<int>(std::clamp(std::min(size.y * 0.3f, size.x * 0.25f), 10.0f, 48.0f));
        const engine::Rect box{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
        const engine::Color color = labelColorOn(sprite.color);
        texts_.draw({{sprite.label, color}}, box, pixelSize, engine::TextAlignment::MiddleCenter,
                    sprite.color.a, false);
    }
}
