/*
 * Fills one quest row and carries out its claim. Each of the three Set methods stores the quest's
 * data and mode, then calls SetProgress, which caps the count, reveals the claim button once the
 * target is met and redraws the bar. A completed achievement or daily quest is also reported to
 * its manager, so that the quest table agrees with the row. ClaimQuest later uses the stored mode
 * to choose the manager that handles the claim, then takes the row off its list.
 */
#include "hud/quest_item_controller.h"

#include <algorithm>

#include "core/glory_collected_repositories.h"
#include "core/h_debug.h"
#include "core/scene_log.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/car_counter.h"
#include "hud/achievements_quest_maneger.h"
#include "hud/daily_quest_manager.h"
#include "hud/glory_quest_manager.h"
#include "hud/particle_manager.h"
#include "hud/quest_gui_controller.h"
#include "online/google_play_service_manager.h"
#include "store/ads_counter.h"

namespace {

constexpr const char* kClass = "QuestItemController";

// Central leaves the switch and shares the final return with any value outside the enum, so the
// result is never null.
const char* RaceTypeName(ENUM_raceType raceType) {
    switch (raceType) {
        case ENUM_raceType::space:
            return "space";
        case ENUM_raceType::thunder:
            return "thunder";
        case ENUM_raceType::central:
            break;
    }
    return "central";
}

void Write(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

// Entry 0 of the window's prize pictures: the diamond of achievement and daily rows.
std::string DiamondPicture() {
    const QuestGuiController* gui = QuestGuiController::ins;
    return gui != nullptr && !gui->prizesSprite.empty() ? gui->prizesSprite.front() : "";
}

// An empty name leaves the image with the picture it already has.
void SetPicture(engine::Image* image, const std::string& sprite) {
    if (image != nullptr && !sprite.empty()) image->sprite = sprite;
}

}  // namespace

std::string QuestItemController::AchievementTitle(int requireQuantity, int carIndex,
                                                  ENUM_raceType raceType) {
    // Only the central track speaks of cars. A quantity of 3, level 5 and space give "Get 3 Lv.5
    // motors in the space RaceTrack".
    const char* things = raceType == ENUM_raceType::central ? "cars" : "motors";
    return "Get " + std::to_string(requireQuantity) + " Lv." + std::to_string(carIndex) + " " +
           things + " in the " + RaceTypeName(raceType) + " RaceTrack";
}

std::string QuestItemController::GloryTitle(ENUM_gloryRanking step) {
    return "Reach top " + std::to_string(static_cast<int>(step)) + " in Central RaceTrack";
}

void QuestItemController::SetQuestItem(int id, int prizeValue, int requireQuantity, int carIndex,
                                       ENUM_questStatus status, int /*nextQuest*/,
                                       ENUM_raceType raceType) {
    _carRequireIndex = carIndex;
    questMode = ENUM_questMode::achievementsQuest;
    _requireQuantity = requireQuantity;
    _prizeValue = prizeValue;
    // The status and the required quantity must be stored before SetProgress runs: it compares
    // against the quantity and may replace the status with completed.
    _Status = status;
    _id = id;
    const int made =
        CarCounter::ins != nullptr ? CarCounter::ins->GetCountCarByIndex(carIndex, raceType) : 0;
    if (CarCounter::ins == nullptr) SceneLog::Once(world(), kClass, "no CarCounter in the scene");
    SetProgress(made);
    // At least, not equal: a count past the requirement is as complete as one that meets it.
    if (made >= requireQuantity) {
        // QuestGuiController reads this quest's status from the table right after the row is
        // filled and uses it to move the row to the top.
        if (AchievementsQuestManeger::ins != nullptr)
            AchievementsQuestManeger::ins->UpdateQuestItem(id);
        else
            SceneLog::Once(world(), kClass, "no AchievementsQuestManeger in the scene");
    }
    Write(questTitle, AchievementTitle(requireQuantity, carIndex, raceType));
    Write(prizeText, "x" + std::to_string(prizeValue));
    SetPicture(prizeImage, DiamondPicture());
    // The count is sent each time the row is filled, complete or not, and it is the real count
    // rather than the capped one on the bar.
    if (GooglePlayServiceManager::ins != nullptr)
        GooglePlayServiceManager::ins->AchievementIncrementalAddByQuantity(requireQuantity,
                                                                          carIndex, made);
}

void QuestItemController::SetDailyQuestItem(int id, const std::string& title, int prizeValue,
                                            int requireQuantity, ENUM_questStatus status,
                                            ENUM_dailyMode dailyMode) {
    _requireQuantity = requireQuantity;
    questMode = ENUM_questMode::dailyQuest;
    _prizeValue = prizeValue;
    _Status = status;
    _id = id;
    int progress = 0;
    // One mode counts watched ads; every other mode takes its progress from drovalen. If the
    // counter is missing, progress stays 0.
    if (dailyMode == ENUM_dailyMode::watchedAds) {
        if (AdsCounter::ins != nullptr) progress = AdsCounter::ins->watchedAds;
    } else if (CarCounter::ins != nullptr) {
        progress = CarCounter::ins->drovalen;
    }
    SetProgress(progress);
    if (progress >= requireQuantity) {
        if (DailyQuestManager::ins != nullptr)
            DailyQuestManager::ins->UpdateDailyQuestItem(id);
        else
            SceneLog::Once(world(), kClass, "no DailyQuestManager in the scene");
    }
    Write(questTitle, title);
    Write(prizeText, std::to_string(prizeValue));
    SetPicture(prizeImage, DiamondPicture());
}

void QuestItemController::SetGloryQuestItem(ENUM_gloryRanking quest, ENUM_questStatus status) {
    // A glory step is either reached or not, so the bar runs to 1: a claimable row shows (1/1),
    // any other (0/1).
    _requireQuantity = 1;
    _Status = status;
    questMode = ENUM_questMode::gloryQuest;
    const bool claimable = status == ENUM_questStatus::completed;
    // The row was added at the end of its list, so a claimable one has to be moved up to stand
    // before the achievement rows.
    if (claimable) gameObject().setSiblingIndex(0);
    const int progress = claimable ? 1 : 0;
    SetProgress(progress);
    // Glory rows show no amount, so the text that came with the template is cleared.
    Write(prizeText, "");
    Write(questTitle, GloryTitle(quest));
    if (GloryCollectedRepositories::ins != nullptr)
        SetPicture(prizeImage, GloryCollectedRepositories::ins->GetGloryImage(quest));
    if (GooglePlayServiceManager::ins != nullptr)
        GooglePlayServiceManager::ins->AchievementIncrementalAddByGloryQuestItem(
            static_cast<int>(quest), progress, 1);
}

// With 10 required, a count of 7 shows (7/10) and leaves the status alone, while 14 is capped to
// (10/10) and completes the quest. The claim button is only ever switched on here, never off,
// which suits rows that are made anew at each rebuild.
void QuestItemController::SetProgress(int progress) {
    if (progress < _requireQuantity) {
        _progress = progress;
    } else {
        _progress = _requireQuantity;
        _Status = ENUM_questStatus::completed;
        if (claimButton != nullptr) claimButton->setActive(true);
        ShowCompletionEffect();
    }
    UpdateQuestItemUI();
}

void QuestItemController::UpdateQuestItemUI() {
    // The casts keep the fraction: 7 of 10 gives 0.7, where whole numbers would give 0. A
    // requirement of 0 or less shows a full bar instead of dividing by it.
    if (progressBarSlider != nullptr)
        progressBarSlider->setValue(_requireQuantity > 0 ? static_cast<float>(_progress) /
                                                               static_cast<float>(_requireQuantity)
                                                         : 1.0f);
    Write(progressBarText,
          "(" + std::to_string(_progress) + "/" + std::to_string(_requireQuantity) + ")");
}

// Shows the effect at most once per row. If the position, the ParticleManager or the template is
// missing, the flag stays unset and a later call tries again.
void QuestItemController::ShowCompletionEffect() {
    if (effectShown_ || particlePos == nullptr) return;
    const ParticleManager* effects = ParticleManager::ins;
    if (effects == nullptr || !world().hasTemplate(effects->UnderClimeItem)) return;
    // As first child of its parent, the effect lies beneath any siblings there.
    if (engine::GameObject* fx = world().instantiate(effects->UnderClimeItem, particlePos))
        fx->setSiblingIndex(0);
    effectShown_ = true;
}

// Achievement and daily claims are handed this row itself, so it must keep its data and stay in
// place until the manager returns; the removal therefore comes last.
void QuestItemController::ClaimQuest() {
    switch (questMode) {
        case ENUM_questMode::achievementsQuest:
            if (AchievementsQuestManeger::ins != nullptr)
                AchievementsQuestManeger::ins->ClaimQuestItem(*this);
            else
                HDebug::Log(kClass, "no AchievementsQuestManeger: the claim is not made");
            break;
        case ENUM_questMode::dailyQuest:
            if (DailyQuestManager::ins != nullptr)
                DailyQuestManager::ins->ClaimDailyItem(*this);
            else
                HDebug::Log(kClass, "no DailyQuestManager: the claim is not made");
            break;
        case ENUM_questMode::gloryQuest:
            if (GloryQuestManager::ins != nullptr)
                GloryQuestManager::ins->ClaimGloryItem();
            else
                HDebug::Log(kClass, "no GloryQuestManager: the claim is not made");
            break;
    }
    // Off its list at once, so that a rebuild in the same frame does not count it.
    gameObject().setActive(false);
    gameObject().setParent(nullptr);
    world().destroy(&gameObject());
}
