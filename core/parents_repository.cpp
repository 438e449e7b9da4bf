/*
 * Builds the child objects that spawned scene content hangs under, and publishes this component
 * through a static pointer between Awake and OnDestroy. CreateParents overwrites the stored
 * pointers, so calling it again would leave the earlier children without a reference.
 */
#include "core/parents_repository.h"

#include "core/board_layout.h"
#include "engine/singleton.h"
#include "engine/world.h"

void ParentsRepository::Awake() {
    engine::claimSingleton(ins, this);
}

void ParentsRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ParentsRepository::CreateParents(const BoardLayout& layout) {
    auto make = [&](const char* name, engine::Vec3 position = {}) {
        engine::GameObject* parent = world().createObject(name, &gameObject());
        // Set in world space after parenting, so an offset on this object does not move the child.
        parent->setWorldPosition(position);
        return parent;
    };
    instantiatedCarsInParking = make("instantiatedCarsInParking");
    instantiatedCardInRace = make("instantiatedCardInRace");
    map = make("map");
    rewardAmountsAfterRound = make("rewardAmountsAfterRound");
    particles = make("particles");
    FX = make("FX");
    SlotBoarders = make("SlotBoarders");
    CenterCoinUI = make("CenterCoinUI");
    Ufo = make("Ufo", layout.anchor("Ufo"));
}
