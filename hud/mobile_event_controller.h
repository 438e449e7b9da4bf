#pragma once

#include <string>

#include "engine/behaviour.h"

// The device's back key: toggles the exit window while nothing else is up. The exit window sits
// under the full-screen layer, so a second press while it is up is ignored; its own buttons close
// it or leave the game.
class MobileEventController : public engine::Behaviour {
  public:
    void Update() override;
    std::string className() const override { return "MobileEventController"; }
};
