#pragma once

#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class World;
}  // namespace engine

// A UI scene for the shell's tests on a 540 x 960 screen: a title text, a half-filled bar, a
// button and a slider, each at a known place.
struct ShellScene {
    static constexpr engine::Color kBarColor{0.90f, 0.10f, 0.80f, 1};
    static constexpr engine::Color kButtonColor{0.20f, 0.80f, 0.30f, 1};
    static constexpr engine::Color kTitleColor{1, 1, 1, 1};

    engine::GameObject* canvas = nullptr;
    engine::Text* title = nullptr;
    engine::Image* bar = nullptr;
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
    int clicks = 0;

    // Builds the scene in `world`; the object must stay where it is while the world runs (the
    // button's listener counts into it).
    void build(engine::World& world);

    // A UI element under `parent`, centred at `offset` canvas units from the parent's centre.
    static engine::RectTransform* element(engine::World& world, const char* name,
                                          engine::GameObject* parent, engine::Vec2 size,
                                          engine::Vec2 offset);
};
