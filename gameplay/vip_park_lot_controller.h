#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/touch_handler.h"

// The cover of a lot place that only members may use. A tap on it, while the board takes input
// and no page is open, opens the membership window (in the event scene the window that sends the
// player to the main game). The lot destroys the covers for members from level index 5.
class VipParkLotController : public engine::Behaviour, public engine::TouchHandler {
  public:
    std::string className() const override { return "VipParkLotController"; }

    void OnPointerTap() override;
};
