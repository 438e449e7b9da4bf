#pragma once

#include <string>
#include <vector>

#include "core/struct_tutorial.h"
#include "engine/behaviour.h"

// The steps of the guided tour: "Jsons/REPO_tutorial" in the main game, the event content's
// "Jsons/REPO_tutorial_event" in the event game (by `gameType` of the CarRepository on the same
// object). Steps are numbered 1 to N in table order.
class TutorialRepository : public engine::Behaviour {
  public:
    static inline TutorialRepository* ins = nullptr;

    static constexpr const char* kMainTourPath = "Jsons/REPO_tutorial";
    static constexpr const char* kEventTourPath = "Jsons/REPO_tutorial_event";

    std::vector<STRUCT_tutorial> tutorial;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "TutorialRepository"; }

    void LoadTable();

    // Step `id`; an id past the table or below 1 gives step 1. An empty table gives a row with
    // id 0, which the tour reads as no tour progress.
    STRUCT_tutorial GetTutorialByIndex(int id) const;
};
