/*
 * Publishes the scene's single set of fixed points and can build them from a board layout.
 * CreateAnchors makes one child object per point and stores it in the matching field.
 */
#include "core/important_points_repository.h"

#include "core/board_layout.h"
#include "engine/singleton.h"
#include "engine/world.h"

void ImportantPointsRepository::Awake() {
    engine::claimSingleton(ins, this);
}

void ImportantPointsRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ImportantPointsRepository::CreateAnchors(const BoardLayout& layout) {
    auto make = [&](const char* name, engine::Vec3 position) {
        engine::GameObject* anchor = world().createObject(name, &gameObject());
        // Placed in world space after parenting, so this object's own position does not shift the
        // point.
        anchor->setWorldPosition(position);
        return anchor;
    };
    raceStartPoint = make("raceStartPoint", layout.track.startPoint);
    CenterOfGame = make("CenterOfGame", layout.anchor("CenterOfGame"));
    startPointBox = make("startPointBox", layout.anchor("startPointBox"));
    diamond = make("diamond", layout.anchor("diamond"));
    diamondCollectParent = make("diamondCollectParent", layout.anchor("diamondCollectParent"));
    topCoin = make("topCoin", layout.anchor("topCoin"));
    centerCoin = make("centerCoin", layout.anchor("centerCoin"));
}
