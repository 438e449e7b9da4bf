/*
 * Keeps two pools of reusable scene objects, one for amount texts and one for particles, and shows
 * the next element of a pool on request. Both Show methods fill their pool on first use, take an
 * index from NextIndex, switch the element on and start a timer that switches it off. Elements
 * rest inactive, and that active flag is what tells NextIndex whether the ring may wrap.
 */
#include "hud/particle_pool_manager.h"

#include "core/common_functions.h"
#include "engine/game_object.h"
#include "engine/particle_emitter.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "hud/particle_manager.h"
#include "hud/reward_after_round.h"

engine::GameObject* ParticlePoolManager::MakeText() {
    engine::GameObject* element = world().instantiate(refObject, Parent);
    element->setActive(false);
    PoolObjects.push_back(element);
    return element;
}

engine::GameObject* ParticlePoolManager::MakeParticle() {
    engine::GameObject* element = world().instantiate(refObjectParticle, particleParent);
    element->setWorldPosition({particlePosition.x, particlePosition.y, particlePosition.z - 1});
    element->transform.localRotation = 0;
    // The emitter is looked for in inactive children too. Its duration is shared by the whole pool
    // and sets the hide timer; with no emitter the default of 1 second stays.
    if (auto* emitter = element->getComponentInChildren<engine::ParticleEmitter>(true))
        particleDuration = emitter->duration;
    element->setActive(false);
    PoolObjectsParticle.push_back(element);
    return element;
}

// Returns the current slot and prepares the next. With 20 elements and cur 19 it returns 19 and
// cur becomes 20; if element 0 is free, cur wraps to 0, otherwise a new element is added at index
// 20 and cur already points to it. The pool must not be empty, since its front is read.
std::int32_t ParticlePoolManager::NextIndex(std::vector<engine::GameObject*>& pool,
                                            std::int32_t& cur,
                                            const std::function<engine::GameObject*()>& grow) {
    const std::int32_t index = cur;
    ++cur;
    if (cur >= static_cast<std::int32_t>(pool.size())) {
        // Only element 0 is asked: while it still shows, the ring is too small for the lap rate.
        if (pool.front()->activeSelf())
            grow();
        else
            cur = 0;
    }
    return index;
}

void ParticlePoolManager::ShowCoinIndicator(float Time, double CoinEarning, engine::Vec3 position) {
    if (refObject.empty()) return;
    if (!IsCoinInit) {
        IsCoinInit = true;
        for (std::int32_t i = 0; i < PoolSize; ++i) MakeText();
    }
    // A PoolSize of 0 or less builds nothing, and NextIndex needs at least one element.
    if (PoolObjects.empty()) return;
    const std::int32_t index = NextIndex(PoolObjects, _curIndex, [this] { return MakeText(); });
    engine::GameObject* element = PoolObjects[index];
    if (auto* reward = element->getComponent<RewardAfterRound>();
        reward != nullptr && reward->rewardText != nullptr)
        reward->rewardText->label = CommonFunctions::GetShowableCoinWithUnit(CoinEarning);
    // Text and position are set while the element is normally still off, so it does not appear
    // with its previous amount or place.
    element->setWorldPosition({position.x, position.y + 1, position.z});
    element->setActive(true);
    StartRoutine(HideAfter(element->handle(), Time));
}

void ParticlePoolManager::ShowCoinParticle() {
    // The finish particle comes with the scene's effects; a scene without them shows none.
    if (!IsParticleInit) {
        const ParticleManager* effects = ParticleManager::ins;
        // Leaving before IsParticleInit is set means a later call tries again, once the effects
        // manager or its template is there.
        if (effects == nullptr) return;
        if (refObjectParticle.empty()) refObjectParticle = effects->endPointParticle;
        if (effects->endPointTransform != nullptr)
            particlePosition = effects->endPointTransform->worldPosition();
        if (refObjectParticle.empty()) return;
        IsParticleInit = true;
        for (std::int32_t i = 0; i < PoolSize; ++i) MakeParticle();
    }
    if (PoolObjectsParticle.empty()) return;
    const std::int32_t index =
        NextIndex(PoolObjectsParticle, _curIndexParticle, [this] { return MakeParticle(); });
    engine::GameObject* element = PoolObjectsParticle[index];
    element->setActive(true);
    StartRoutine(HideAfter(element->handle(), particleDuration));
}

engine::Routine ParticlePoolManager::HideAfter(engine::Handle<engine::GameObject> element,
                                               double seconds) {
    co_await engine::wait::seconds(seconds);
    // The handle covers an element destroyed during the wait.
    if (element) element->setActive(false);
}
