#pragma once

#include <string>

#include "engine/math.h"
#include "engine/text.h"

namespace engine {
class GameObject;
class Image;
class World;
}  // namespace engine

// Builds the HUD's UI elements in canvas units (y up, anchors as fractions of the parent), and
// holds the colours the HUD's panels share.
class UiBuilder {
  public:
    static constexpr engine::Color kPanelColor{0.07f, 0.08f, 0.12f, 0.94f};
    static constexpr engine::Color kCoverColor{0, 0, 0, 0.55f};
    static constexpr engine::Color kBadgeColor{0.36f, 0.27f, 0.72f, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kMutedText{0.80f, 0.84f, 0.92f, 1};

    explicit UiBuilder(engine::World& world) : world_(world) {}

    // An element anchored at `anchor` of its parent, its pivot placed `offset` from there.
    engine::GameObject* element(const char* name, engine::GameObject* parent, engine::Vec2 size,
                                engine::Vec2 anchor, engine::Vec2 offset,
                                engine::Vec2 pivot = {0.5f, 0.5f}, bool active = true);
    engine::GameObject* centred(const char* name, engine::GameObject* parent, engine::Vec2 size,
                                engine::Vec2 offset);
    // An element covering its parent.
    engine::GameObject* cover(const char* name, engine::GameObject* parent, bool active = true);
    static engine::Image* image(engine::GameObject* object, engine::Color color);
    static engine::Text* text(
        engine::GameObject* object, const std::string& content, float size, engine::Color color,
        engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

  private:
    engine::World& world_;
};
