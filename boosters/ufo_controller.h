#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/touch_handler.h"

namespace engine {
class Animator;
}

// The flying helicopter. A tap while the board takes input draws the bonus and takes the
// helicopter away; a flight that ends untouched re-arms the cycle. Its flight sends the events
// "something" (the end), "ShowHeliTut" and "StartHeliTut" (the tour's first helicopter).
class UfoController : public engine::Behaviour, public engine::TouchHandler {
  public:
    static constexpr float kTourSpeed = 5;

    engine::Animator* animator = nullptr;
    bool IsShowTut = false;
    bool IsStartShowTut = false;

    // Takes the animator of its object and listens to the flight's events.
    void Awake() override;
    std::string className() const override { return "UfoController"; }

    void OnPointerTap() override { BallonClick(); }
    void BallonClick();
    // The flight's events.
    void something();
    void ShowHeliTut();
    void StartHeliTut();
    void FirstTimeAnimation();
    // The tour hurries its first helicopter to where it waits for the tap.
    void FirstTimeTrigger();
    bool IsFirstTime() const;
};
