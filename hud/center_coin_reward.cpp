/*
 * Claims one shared instance, moves its element each frame to a board object's screen position,
 * and plays the coin state on request.
 */
#include "hud/center_coin_reward.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"
#include "hud/particle_manager.h"

void CenterCoinReward::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    // An animator assigned beforehand is kept.
    if (coinAnimator == nullptr) coinAnimator = gameObject().getComponent<engine::Animator>();
}

void CenterCoinReward::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CenterCoinReward::Update() {
    // Without a target the element stays where it was.
    if (PositionInParking == nullptr) return;
    if (auto* rect = gameObject().getComponent<engine::RectTransform>())
        rect->setScreenPosition(ParticleManager::ScreenPointOf(*PositionInParking));
}

void CenterCoinReward::PlayCoinAnimation() {
    if (coinAnimator != nullptr) coinAnimator->Play(kCoinState);
}
