#pragma once

#include <string>

#include "engine/behaviour.h"

// The claim of the glory row: the badge of the current step, then the next smaller step.
class GloryQuestManager : public engine::Behaviour {
  public:
    static inline GloryQuestManager* ins = nullptr;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "GloryQuestManager"; }

    // Opens the reward popup once with the step's glory position and moves the step one down.
    // A step that is not a glory step (or i_0, nothing left to claim) does nothing.
    void ClaimGloryItem();
};
