#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}
class BoardLayout;

// The scene objects under which cars, effects and the helicopter are created. The scene sets
// them, or CreateParents makes them.
class ParentsRepository : public engine::Behaviour {
  public:
    static inline ParentsRepository* ins = nullptr;

    engine::GameObject* instantiatedCarsInParking = nullptr;  // every parked car
    engine::GameObject* instantiatedCardInRace = nullptr;     // the racing cars
    engine::GameObject* map = nullptr;                        // the helicopter once created
    engine::GameObject* rewardAmountsAfterRound = nullptr;    // pooled lap-earning texts
    engine::GameObject* particles = nullptr;                  // pooled and start-point particles
    engine::GameObject* FX = nullptr;                         // merge, box and star effects
    engine::GameObject* SlotBoarders = nullptr;               // slot highlight borders
    engine::GameObject* CenterCoinUI = nullptr;               // the centre coin effect
    engine::GameObject* Ufo = nullptr;  // its position is where the helicopter is created

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ParentsRepository"; }

    // Makes one child of this object per field, named after it: the parents at the world origin
    // and Ufo at the layout's "Ufo" anchor.
    void CreateParents(const BoardLayout& layout);
};
