#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}
class BoardLayout;

// Fixed points of the scene that the lot, the boxes, the race and the effects use. Each field is
// a scene object whose world position is the point; the scene sets them, or CreateAnchors makes
// them from the board data.
class ImportantPointsRepository : public engine::Behaviour {
  public:
    static inline ImportantPointsRepository* ins = nullptr;

    engine::GameObject* raceStartPoint = nullptr;  // racing cars enter the track here
    engine::GameObject* CenterOfGame = nullptr;    // the parking lot is placed here
    engine::GameObject* startPointBox = nullptr;   // boxes and bought cars drop from its height
    engine::GameObject* diamond = nullptr;         // the top bar's diamond counter
    engine::GameObject* diamondCollectParent = nullptr;  // parent of the coin and diamond fly-ins
    engine::GameObject* topCoin = nullptr;               // the top bar's coin counter
    engine::GameObject* centerCoin = nullptr;            // start of the centre coin effect

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ImportantPointsRepository"; }

    // Makes one child of this object per field, named after it, at the layout's position (the
    // race start is the track's start point), and points the fields at them.
    void CreateAnchors(const BoardLayout& layout);
};
