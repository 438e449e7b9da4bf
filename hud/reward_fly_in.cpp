#include "hud/reward_fly_in.h"

#include "core/not_built_yet.h"

void RewardFlyIn::CollectDiamonds(std::string_view caller) {
    LogNotBuiltYet(caller, "ParticleManager::CollectDiamonds");
}

void RewardFlyIn::CollectCoins(std::string_view caller, ENUM_coinParticleMode mode) {
    LogNotBuiltYet(caller, mode == ENUM_coinParticleMode::topPos
                               ? "ParticleManager::CollectCoins(topPos)"
                               : "ParticleManager::CollectCoins(centerPos)");
}
