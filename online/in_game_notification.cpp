/*
 * Decides when the HUD badges appear by comparing the counters of cars, merges and watched ads
 * with the quest rows. The quest checks only ever switch the quests badge on, and
 * DoneQuestOpenItem is what switches it off. The ads check works in two stages: it sets a flag,
 * and the next resume turns that flag into the badge. The other badges are plain show and hide
 * pairs.
 */
#include "online/in_game_notification.h"

#include <algorithm>
#include <vector>

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/quest_repository.h"
#include "gameplay/car_counter.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "store/ads_counter.h"

void InGameNotification::Awake() {
    engine::claimSingleton(ins, this);
}

void InGameNotification::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void InGameNotification::ShowDailyRewardTag() {
    // The flag is set even without a badge object, so it records the wanted state and not what is
    // on screen.
    dailyRewardTagShown = true;
    if (dailyRewardTag != nullptr) dailyRewardTag->setActive(true);
}

void InGameNotification::HideDailyRewardTag() {
    dailyRewardTagShown = false;
    if (dailyRewardTag != nullptr) dailyRewardTag->setActive(false);
}

void InGameNotification::CheckComplateMergeQuest() {
    if (CarCounter::ins == nullptr || QuestRepository::ins == nullptr) return;
    const auto& daily = QuestRepository::ins->DailyQuest;
    // The size test guards the index below: row 1 can be read only when the list has at least two
    // rows.
    if (CarCounter::ins->drovalen < kMergeQuestCount || daily.size() <= kMergeQuestRow) return;
    const ENUM_questStatus status = daily[kMergeQuestRow].Status;
    if (status != ENUM_questStatus::available && status != ENUM_questStatus::completed) return;
    if (questTag != nullptr) questTag->setActive(true);
}

void InGameNotification::CheckComplateAchievmentQuest(int carIndex) {
    if (CarCounter::ins == nullptr || QuestRepository::ins == nullptr) {
        HDebug::Log("InGameNotification", "no CarCounter or QuestRepository in the scene");
        return;
    }
    const ENUM_raceType race = GameManager::enumRaceType;
    // Compares the cars counted for the quest's index in the current race type with the required
    // quantity; both branches of the loop use it.
    const auto reached = [race](const STRUCT_quest& quest) {
        return CarCounter::ins->GetCountCarByIndex(quest.RequireCarIndex, race) >=
               quest.RequireQuantity;
    };
    for (const STRUCT_quest& quest : QuestRepository::ins->Quests) {
        if (quest.raceType != race) continue;
        // With a car index given, the first available quest for that car decides alone. If its
        // quests need 20 and 50 and both are available in that order, a count of 30 shows the
        // badge on the first, and a count of 10 ends the search without one.
        if (carIndex != 0) {
            if (quest.RequireCarIndex != carIndex || quest.Status != ENUM_questStatus::available)
                continue;
            if (reached(quest) && questTag != nullptr) questTag->setActive(true);
            return;
        }
        // Without a car index the search goes on past unreached quests, and completed ones count
        // too.
        const bool open = quest.Status == ENUM_questStatus::available ||
                          quest.Status == ENUM_questStatus::completed;
        if (open && reached(quest)) {
            if (questTag != nullptr) questTag->setActive(true);
            return;
        }
    }
}

void InGameNotification::CheckComplateAdsQuest() {
    if (AdsCounter::ins == nullptr || QuestRepository::ins == nullptr) {
        HDebug::Log("InGameNotification", "no AdsCounter or QuestRepository in the scene");
        return;
    }
    const auto& daily = QuestRepository::ins->DailyQuest;
    // The third watched ad is the first to pass, and the empty test must precede front().
    if (AdsCounter::ins->watchedAds > 2 && !daily.empty() &&
        daily.front().Status != ENUM_questStatus::done)
        adsVideo = true;
}

void InGameNotification::OnApplicationPause(bool paused) {
    // Acts on resume only, and clearing the flag afterwards makes each reached quest show the
    // badge once.
    if (paused || !adsVideo) return;
    if (questTag != nullptr) questTag->setActive(true);
    adsVideo = false;
}

void InGameNotification::DoneQuestOpenItem() {
    if (QuestRepository::ins == nullptr) return;
    const auto claimable = [](const std::vector<STRUCT_quest>& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const STRUCT_quest& quest) {
            return quest.Status == ENUM_questStatus::completed;
        });
    };
    // Only the completed status keeps the badge. Achievement rows of every race type count here,
    // unlike in the achievement check.
    if (claimable(QuestRepository::ins->DailyQuest) || claimable(QuestRepository::ins->Quests))
        return;
    if (questTag != nullptr) questTag->setActive(false);
}

void InGameNotification::ShowShopFreeTag() {
    shopFreeTagShown = true;
    if (shopFreeTag != nullptr) shopFreeTag->setActive(true);
}

void InGameNotification::HideShopFreeTags() {
    shopFreeTagShown = false;
    if (shopFreeTag != nullptr) shopFreeTag->setActive(false);
}

void InGameNotification::HideShopFreeTag() {
    HideShopFreeTags();
}

void InGameNotification::ShowSpineFreeTag() {
    spineFreeTagShown = true;
    if (spineFreeTag != nullptr) spineFreeTag->setActive(true);
}

void InGameNotification::HideSpineFreeTag() {
    spineFreeTagShown = false;
    if (spineFreeTag != nullptr) spineFreeTag->setActive(false);
}
