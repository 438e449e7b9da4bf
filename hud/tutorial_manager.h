#pragma once

#include <string>

#include "core/struct_tutorial.h"
#include "engine/behaviour.h"

// The guided tour's step machine, as far as the board reads it: the current step and its guide
// type, and whether the tour reserves the board. Without tour progress the step id is 0 and the
// board is free. Loading and showing steps, advancing and the skip button come with the tour.
class TutorialManager : public engine::Behaviour {
  public:
    static inline TutorialManager* ins = nullptr;

    // True while the tour holds the board: car presses, drags and taps on slots are ignored.
    bool lockObject = false;
    bool active = false;
    STRUCT_tutorial currentTutorialState;  // the current step; id 0 without tour progress
    int tutorialMode = -1;                 // id of the step whose presentation is up; -1: none

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "TutorialManager"; }

    int GetCurrentTutorialId() const { return currentTutorialState.id; }
    int GetCurrentTutorialGuideType() const { return currentTutorialState.guide_type; }

    // A board report (isUI false: a merge or a race drop) or a page report (isUI true: the
    // unlocked-car page closed). Nothing acts on it until the tour's steps are in the game.
    void DelegateEvent(bool isUI);
};
