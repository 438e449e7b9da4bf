/*
 * Claims the badge of the current glory step: finds the step's position, opens the popup with it
 * and moves the repository one step down. The step moves even when the scene has no popup.
 */
#include "hud/glory_quest_manager.h"

#include "core/glory_steps.h"
#include "core/h_debug.h"
#include "core/quest_repository.h"
#include "engine/singleton.h"
#include "hud/congratulaton_maneger.h"

void GloryQuestManager::Awake() {
    engine::claimSingleton(ins, this);
}

void GloryQuestManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GloryQuestManager::ClaimGloryItem() {
    QuestRepository* quests = QuestRepository::ins;
    if (quests == nullptr) return;
    const int position = GlorySteps::PositionOf(quests->CurrentGloryQuest);
    // Position 0 has no step below it: the index at the end would become -1.
    if (position < 1) {
        HDebug::Log(className(), "glory step " +
                                     std::to_string(static_cast<int>(quests->CurrentGloryQuest)) +
                                     " has no badge to claim");
        return;
    }
    // One opening: the popup queues its openings, so a second one would show the badge twice.
    if (CongratulatonManeger::ins != nullptr)
        CongratulatonManeger::ins->SetQuestCongratuatonEvent(ENUM_questPrizeType::achiement,
                                                             position);
    else
        HDebug::Log(className(), "no reward popup: the badge is not shown");
    // Position 10 moves to entry 9, and position 1 to entry 0, where the next claim stops at the
    // check above.
    quests->CurrentGloryQuest = GlorySteps::kAscending[static_cast<std::size_t>(position - 1)];
}
