#pragma once

#include <vector>

#include "engine/behaviour.h"

class BackgroundRandomOffBike;

// The faint background grid: its pictures form two groups, the even and the odd cells, and each
// switch-on shows the other group than the time before (the first time a random one).
class BackgroundFadeManager : public engine::Behaviour {
  public:
    std::vector<BackgroundRandomOffBike*> bfmGroupA;  // pictures of the even cells
    std::vector<BackgroundRandomOffBike*> bfmGroupB;  // pictures of the odd cells
    int random = -1;  // the last draw (0..99); -1 before the first switch-on

    void OnEnable() override;

    // The grid's spacing for a screen `width` pixels wide, in the main game or the event scene.
    static int Spacing(int width, bool eventScene);

  private:
    void CollectGroups();
    void ShowGroups();
};
