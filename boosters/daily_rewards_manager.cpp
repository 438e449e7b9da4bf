#include "boosters/daily_rewards_manager.h"

#include "core/not_built_yet.h"
#include "engine/singleton.h"
#include "hud/hud_evenet_handler.h"

void DailyRewardsManager::Awake() {
    engine::claimSingleton(instance, this);
}

void DailyRewardsManager::OnDestroy() {
    engine::releaseSingleton(instance, this);
}

void DailyRewardsManager::EnableDailyReward() {
    if (!resultUILoeded && HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenLoadingPage(false);
    LogNotBuiltYet("DailyRewardsManager", "ServerApi daily-reward list");
}

void DailyRewardsManager::AddDataValueToGame(int day) {
    if (!dailRewardResult || day < 1 || day > static_cast<int>(dailRewardResult->daily.size()))
        return;
    const auto& entry = dailRewardResult->daily[static_cast<std::size_t>(day - 1)];
    if (entry.rewards.empty()) return;
    LogNotBuiltYet("DailyRewardsManager", "HudEvenetHandler::playAnimationReward");
    LogNotBuiltYet("DailyRewardsManager", "reward grants of the calendar");
}
