#include "boosters/speed_reward_controller.h"

#include "core/h_debug.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "hud/particle_manager.h"

void SpeedRewardController::SetComplateItem() {
    state = ENUM_boosterRewardState::complate;
    if (glowHolder == nullptr || glowHolder->childCount() > 0) return;
    if (speedBoosterRewardFx.empty() && ParticleManager::ins != nullptr)
        speedBoosterRewardFx = ParticleManager::ins->speedBoosterRewardFx;
    if (speedBoosterRewardFx.empty() || !world().hasTemplate(speedBoosterRewardFx)) {
        HDebug::Log("SpeedRewardController", "no glow effect for a completed chest");
        return;
    }
    world().instantiate(speedBoosterRewardFx, glowHolder);
}
