#pragma once

#include <string>

#include "engine/behaviour.h"

// The offline-earnings window: the coins earned while the game was closed, collected by the player.
class OfflineEarningManager : public engine::Behaviour {
  public:
    double offlinePrize = 0;
    bool particleState = false;
    int absenceTime = 0;
    // The share of the offline cap that the time away has filled (0 to 1).
    float sliderValue = 0;
    std::string description;
    std::string halfMark;  // the slider's middle mark, set in the scene
    std::string fullMark;  // the slider's end mark, set in the scene

    // Fills the window for a prize earned during absenceTime seconds; a member's window tells the
    // 24-hour cap.
    void SetOfflineErarningPrize(double offlinePrize, bool particleState, int absenceTime);
};
