/*
 * Plays the effects of the race's end point: coin indicator, coin particles, sound and pulse.
 * Awake gathers the components they use, and each effect is skipped when its component is absent.
 * RearmIndicator works on CarController's static flag, so it affects all cars at once.
 */
#include "gameplay/endpoint_controller.h"

#include "core/parents_repository.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "gameplay/car_controller.h"
#include "hud/particle_pool_manager.h"
#include "hud/sound_manager.h"

void EndpointController::Awake() {
    // An instance that loses the claim stops here, before it adds a pool to an object about to be
    // destroyed.
    if (!engine::claimSingleton(ins, this)) return;
    if (_animator == nullptr) _animator = gameObject().getComponent<engine::Animator>();
    if (audioSource == nullptr) audioSource = gameObject().getComponent<engine::AudioSource>();
    _ParticlePool = gameObject().getComponent<ParticlePoolManager>();
    if (_ParticlePool == nullptr) _ParticlePool = gameObject().addComponent<ParticlePoolManager>();
    if (_ParticlePool->refObject.empty()) _ParticlePool->refObject = coinIndicatorTemplate;
    // Parents already set are kept. The repository must have its instance by now, since Awake does
    // not try again later.
    if (_ParticlePool->Parent == nullptr && ParentsRepository::ins != nullptr)
        _ParticlePool->Parent = ParentsRepository::ins->rewardAmountsAfterRound;
    if (_ParticlePool->particleParent == nullptr && ParentsRepository::ins != nullptr)
        _ParticlePool->particleParent = ParentsRepository::ins->particles;
}

void EndpointController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void EndpointController::ShowCoinIndicator(double amount, engine::Vec3 position) {
    if (_ParticlePool != nullptr)
        _ParticlePool->ShowCoinIndicator(CarController::kIndicatorSeconds, amount, position);
}

void EndpointController::ShowCoinParticle() {
    if (_ParticlePool != nullptr) _ParticlePool->ShowCoinParticle();
}

void EndpointController::PlayEndlineSoundFx() {
    if (audioSource != nullptr && SoundManager::GetSoundState())
        audioSource->PlayOneShot(endpointFx);
}

void EndpointController::PlayPulse() {
    if (_animator != nullptr) _animator->Play(kPulseState);
}

// Waits run side by side and a new call does not cancel an earlier one: calls of 1 second at 0 and
// at 0.4 set the flag at about 1.0 and again at 1.4.
void EndpointController::RearmIndicator(double seconds) {
    StartRoutine(Rearm(seconds));
}

engine::Routine EndpointController::Rearm(double seconds) {
    co_await engine::wait::seconds(seconds);
    CarController::instantiatRewardCoin = true;
}
