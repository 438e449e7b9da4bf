/*
 * Passes each fly-in request to the scene's ParticleManager; without one it only writes a log line
 * under the caller's name, so a payment can go on without its effect.
 */
#include "hud/reward_fly_in.h"

#include <string>

#include "core/h_debug.h"
#include "hud/particle_manager.h"

void RewardFlyIn::CollectDiamonds(std::string_view caller) {
    if (ParticleManager::ins != nullptr)
        ParticleManager::ins->CollectDiamonds();
    else
        HDebug::Log(caller, "no ParticleManager in the scene: no diamond fly-in");
}

void RewardFlyIn::CollectCoins(std::string_view caller, ENUM_coinParticleMode mode) {
    if (ParticleManager::ins != nullptr)
        ParticleManager::ins->CollectCoins(mode);
    else
        HDebug::Log(caller, "no ParticleManager in the scene: no coin fly-in");
}
