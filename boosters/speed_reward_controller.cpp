#include "boosters/speed_reward_controller.h"

#include "core/not_built_yet.h"
#include "engine/game_object.h"
#include "engine/world.h"

void SpeedRewardController::SetComplateItem() {
    state = ENUM_boosterRewardState::complate;
    if (glowHolder == nullptr || glowHolder->childCount() > 0) return;
    if (speedBoosterRewardFx.empty() || !world().hasTemplate(speedBoosterRewardFx)) {
        LogNotBuiltYet("SpeedRewardController", "ParticleManager::speedBoosterRewardFx");
        return;
    }
    world().instantiate(speedBoosterRewardFx, glowHolder);
}
