#pragma once

#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class World;
}  // namespace engine

// Plays a finger on a headless world: every gesture feeds screen points to the world's Input and
// steps frames of 1/60 s so the touch is routed as in the game. World points go through the main
// camera (or the default view when the scene has none).
class TouchDriver {
  public:
    explicit TouchDriver(engine::World& world, double frameSeconds = 1.0 / 60)
        : world_(world), frame_(frameSeconds) {}

    // Presses at the object's world position (or the point) and steps one frame.
    void press(const engine::GameObject& object);
    void press(engine::Vec2 worldPoint);
    void pressScreen(engine::Vec2 screen);
    // Moves the held pointer to the point in `frames` even steps, one frame each.
    void dragTo(engine::Vec2 worldPoint, int frames = 10);
    void dragToScreen(engine::Vec2 screen, int frames = 10);
    // Holds still for `frames` frames.
    void hold(int frames);
    // Releases where the pointer is and steps one frame.
    void release();
    // Press and release on the object (one frame each).
    void tap(const engine::GameObject& object);
    void tapScreen(engine::Vec2 screen);
    // Press and release at the centre of the button's rectangle on the screen (a button without
    // a RectTransform is clicked directly).
    void clickButton(engine::Button& button);
    void clickRect(const engine::RectTransform& rect);
    void backKey();

    engine::Vec2 toScreen(engine::Vec2 worldPoint) const;
    engine::Vec2 pointer() const { return pointer_; }

  private:
    void frame();

    engine::World& world_;
    double frame_;
    engine::Vec2 pointer_;
};
