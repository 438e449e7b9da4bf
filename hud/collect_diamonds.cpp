/*
 * Moves a set of screen diamonds to one fixed screen point, one at a time, then destroys its own
 * object. Start works out the target point once and launches Fly; Fly calls Step once a frame for
 * the current diamond and goes on to the next when the distance Step returns is small enough. A
 * target that moves after Start is not followed.
 */
#include "hud/collect_diamonds.h"

#include <algorithm>

#include "core/important_points_repository.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "hud/particle_manager.h"

void CollectDiamonds::Start() {
    if (target == nullptr && ImportantPointsRepository::ins != nullptr)
        target = ImportantPointsRepository::ins->diamond;
    if (thisAnimator == nullptr) thisAnimator = gameObject().getComponent<engine::Animator>();
    targetPos = target != nullptr ? ParticleManager::ScreenPointOf(*target)
                                  : ParticleManager::ScreenPointOf(gameObject());
    StartRoutine(Fly());
}

// Position, rotation and size each cover the same fraction of what is left, so they near their
// ends together: at a fraction of 0.1, 200 pixels to go become 180. Without a RectTransform the
// returned 0 ends that diamond's flight in Fly after one frame.
float CollectDiamonds::Step(engine::GameObject& diamond, float fraction) {
    auto* rect = diamond.getComponent<engine::RectTransform>();
    if (rect == nullptr) return 0;
    const engine::Vec2 at = rect->screenPosition();
    rect->setScreenPosition(at + (targetPos - at) * fraction);
    float& angle = diamond.transform.localRotation;
    angle += (kEndRotation - angle) * fraction;
    rect->sizeDelta = rect->sizeDelta + (kEndSize - rect->sizeDelta) * fraction;
    return engine::distance(rect->screenPosition(), targetPos) / rect->scaleFactor();
}

engine::Routine CollectDiamonds::Fly() {
    // The appear animation plays first.
    while (thisAnimator != nullptr &&
           thisAnimator->currentStateLength() > thisAnimator->normalizedTime())
        co_await engine::wait::nextFrame();
    if (thisAnimator != nullptr) thisAnimator->setEnabled(false);
    for (engine::GameObject* diamond : diamonds) {
        if (diamond == nullptr) continue;
        // The diamond may be destroyed elsewhere during a wait, so the handle is asked before the
        // raw pointer is used again.
        auto alive = diamond->handle();
        float left = 0;
        do {
            // At speed 4 a 0.5 s frame would give 2 and overshoot; the clamp makes it 1, which
            // lands exactly.
            const float fraction =
                std::clamp(static_cast<float>(time().deltaTime) * speed, 0.0f, 1.0f);
            left = Step(*diamond, fraction);
            co_await engine::wait::nextFrame();
        } while (alive && left > kArrivalDistance);
        if (alive) world().destroy(diamond);
        if (!isTopParticleRunning) {
            isTopParticleRunning = true;
            if (ParticleManager::ins != nullptr) ParticleManager::ins->PlayCollectFx();
        }
    }
    co_await engine::wait::endOfFrame();
    world().destroy(&gameObject());
}
