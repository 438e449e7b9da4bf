#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The close handlers of the tour's dialog container, run when the driver panel or the guide has
// left. A dialog that was a tour step ends the step; a tip's dialog (TourElementHandler's
// `unlockedItemState`) only clears the mark, so the tour stays where it is.
class DriverPackController : public engine::Behaviour {
  public:
    static constexpr int kEventCrossLevel = 6;
    static constexpr int kEventCrossStep = 4;

    engine::GameObject* driverPack = nullptr;
    engine::GameObject* tobrinBox = nullptr;

    std::string className() const override { return "DriverPackController"; }

    // The driver panel has left. In the event scene at level 6 the tour points at the first
    // promoted game instead of going on.
    void CloseEvent();
    // The guide has left.
    void CloseTobrinStop();

  private:
    void Hide();
    static void EndStepUnlessTip();
};
