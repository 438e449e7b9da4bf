/*
 * Flies a coin towards a screen destination by a fixed share of the remaining distance per step,
 * then plays the collect effect and destroys its object.
 */
#include "hud/collect_coins.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "hud/particle_manager.h"

void CollectCoins::Start() {
    if (coinPos == nullptr) coinPos = gameObject().getComponent<engine::RectTransform>();
    StartRoutine(Fly());
}

engine::Routine CollectCoins::Fly() {
    co_await engine::wait::seconds(kStartDelay);
    if (coinPos != nullptr) {
        // The upper limit stops a step from overshooting. At 0.5 a gap of 80 shrinks to 40, 20,
        // 10.
        const float fraction = std::clamp(speed, 0.0f, 1.0f);
        // Distances count in canvas units, so the landing does not depend on the window's size.
        const float perUnit = coinPos->scaleFactor();
        while (engine::distance(coinPos->screenPosition(), destination) / perUnit >
               kArrivalDistance) {
            const engine::Vec2 at = coinPos->screenPosition();
            coinPos->setScreenPosition(at + (destination - at) * fraction);
            co_await engine::wait::seconds(kStepSeconds);
        }
    }
    // Without a rect the flight is skipped, but this still runs.
    if (ParticleManager::ins != nullptr) ParticleManager::ins->PlayCoinCollectFx(coinParticleMode);
    co_await engine::wait::seconds(kLinger);
    world().destroy(&gameObject());
}
