/*
 * Works out the glory tab's text and badge colours from the current quest step each time the tab
 * is enabled. No count is kept here, so a changed step shows at the next refresh.
 */
#include "hud/glory_hud_manager.h"

#include "core/glory_collected_repositories.h"
#include "core/glory_steps.h"
#include "core/quest_repository.h"
#include "engine/image.h"
#include "engine/singleton.h"
#include "engine/text.h"

void GloryHudManager::Awake() {
    engine::claimSingleton(ins, this);
}

void GloryHudManager::OnEnable() {
    ShowCollected();
}

void GloryHudManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GloryHudManager::ShowCollected() {
    // Without a quest repository the tab is drawn for the top step, 5000.
    const ENUM_gloryRanking step = QuestRepository::ins != nullptr
                                       ? QuestRepository::ins->CurrentGloryQuest
                                       : ENUM_gloryRanking::i_5000;
    const int collected = GlorySteps::CollectedAt(step);
    if (collectedText != nullptr)
        collectedText->text = "Collected: " + std::to_string(collected) + "/" +
                              std::to_string(GlorySteps::kBadges);
    if (GloryCollectedRepositories::ins == nullptr) return;
    const auto& badges = GloryCollectedRepositories::ins->gloryImage;
    // With 3 collected, badges 0 to 2 get the value 0 and the others 1; an empty entry is skipped.
    for (int k = 0; k < static_cast<int>(badges.size()) && k < GlorySteps::kBadges; ++k)
        if (engine::Image* badge = badges[static_cast<std::size_t>(k)].get())
            badge->setEffectAmount(k < collected ? kInColour : kGrey);
}
