#include "boosters/reward_box_manager.h"

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "gameplay/touch_controller.h"
#include "hud/hud_evenet_handler.h"
#include "online/firebase_analytics.h"

namespace {

std::string At(const std::vector<std::string>& list, RewardBoxManager::EnumRewardBoxType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < list.size() ? list[i] : std::string();
}

}  // namespace

void RewardBoxManager::Awake() {
    engine::claimSingleton(ins, this, engine::SingletonRule::NewerWins);
}

void RewardBoxManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void RewardBoxManager::OnBoxClick() {
    if (TouchController::ins != nullptr && !TouchController::ins->AllPagesDeactive()) return;
    timeToDropRewardBox = false;
    if (GameManager::enumRaceType == ENUM_raceType::central)
        UplayerPrefs::SetFloat(ENUM_prefsKeys::lastRewardBoxTime, static_cast<float>(time().time));
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenRewardBoxPage();
    else
        HDebug::Log("RewardBoxManager", "no HudEvenetHandler in the scene: no reward-box page");
    FirebaseAnalytics::LogEvent("On_reward_box_click");
}

void RewardBoxManager::NextRewardType() {
    rewardType = static_cast<EnumRewardBoxType>((static_cast<int>(rewardType) + 1) % 4);
    UplayerPrefs::SetInt(ENUM_prefsKeys::lastRewardBoxType, static_cast<int>(rewardType));
}

std::string RewardBoxManager::GetRewardSprite(EnumRewardBoxType type) const {
    return At(rewardSprites, type);
}

std::string RewardBoxManager::GetRewardTextCongrats(EnumRewardBoxType type) const {
    return At(rewardTextsCongrats, type);
}
