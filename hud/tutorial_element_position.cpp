/*
 * Switches on the HUD buttons a scene should already show when it starts, judged by the tour step
 * and the player level. Start runs one routine, which branches on the scene: the event scene is
 * handled at once, while the main scene waits, reveals by step and level, and then runs the level
 * catch-up. Anchors go through Reveal, which checks the index and the element. The step itself
 * lives in TutorialManager; the catch-up writes it there and has it saved.
 */
#include "hud/tutorial_element_position.h"

#include "boosters/others_shop_manager.h"
#include "core/development_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/horizontal_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"
#include "hud/tutorial_manager.h"
#include "online/google_play_service_manager.h"
#include "store/cross_selling_manager.h"

namespace {

constexpr const char* kClass = "TutorialElementPosition";

// The achievements of the features the scene start finds unlocked, by name.
constexpr const char* kTournamentAchievement = "Tornament";
constexpr const char* kLuckySpinAchievement = "Lucky_Spin";
constexpr const char* kExchangeAchievement = "Currency_exchange";
constexpr double kFullProgress = 100;

// The catch-up of a game with levels and no tour progress: the last row whose level is passed
// gives the step; its anchors are revealed on the way.
struct CatchUpRow {
    // The comparison is strict: the row with 1 applies from level 2.
    int aboveLevel;
    int step;
    // -1 marks an unused slot, which the catch-up skips.
    int anchors[2];
};
// The rows must stay in ascending order, because each match overwrites the step before it. Level 8
// passes the rows 1, 2, 3, 6 and 7, so it ends at step 29 with anchors 1, 9, 13, 5 and 19
// revealed.
constexpr CatchUpRow kCatchUp[] = {
    {1, 14, {1, 9}}, {2, 19, {-1, -1}}, {3, 20, {13, -1}}, {6, 28, {5, -1}},
    {7, 29, {19, -1}}, {8, 30, {15, -1}}, {9, 39, {6, -1}}, {10, 40, {14, -1}},
};
constexpr int kEndOfTourAboveLevel = 15;
constexpr int kEndOfTourStep = 43;

// Without a manager the step reads 0, the same as no tour progress, so no reveal by step applies.
int StepId() {
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : 0;
}

void Achievement(const char* name) {
    if (GooglePlayServiceManager::ins != nullptr)
        GooglePlayServiceManager::ins->UnlockAchievement(name, kFullProgress);
    else
        HDebug::Log(kClass, std::string("no GooglePlayServiceManager for ") + name);
}

bool MainScene() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

}  // namespace

void TutorialElementPosition::Awake() {
    engine::claimSingleton(ins, this);
}

void TutorialElementPosition::Start() {
    StartRoutine(SetActiveIcon());
}

void TutorialElementPosition::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine TutorialElementPosition::SetActiveIcon() {
    if (!MainScene()) {
        RevealInEventScene();
        co_return;
    }
    // By then the game manager has loaded the tour step.
    co_await engine::wait::seconds(kRevealDelay);
    // These reveals use the step as loaded. A step set by the catch-up comes too late for them,
    // which is why its rows carry their own anchors.
    RevealInMainScene();
    CheckActiveIconByLevel();
}

void TutorialElementPosition::RevealInEventScene() {
    ShowVideoButton();
    // Anchor 1 is the first promoted game's button there.
    const bool installed =
        CrossSellingManager::ins != nullptr && CrossSellingManager::ins->FirstCrossSelling();
    // Without a CrossSellingManager the flag is false and the button is shown.
    if (!installed) Reveal(1);
}

void TutorialElementPosition::RevealInMainScene() {
    const int step = StepId();
    const int level = LevelManager::PlayerLevelIndex();
    if (step > 12) {
        Reveal(1);
        Reveal(9);
    }
    if (step > 15) ShowVideoButton();
    if (level > 6) {
        Reveal(5);
        Achievement(kTournamentAchievement);
    }
    if (step > 27) Reveal(19);
    if (step >= 30) Reveal(15);
    if (step >= 20) {
        Reveal(13);
        Achievement(kLuckySpinAchievement);
    }
    if (step > 30 || level > 10) {
        Reveal(6);
        Achievement(kExchangeAchievement);
    }
    if (step >= 40) Reveal(14);
}

void TutorialElementPosition::CheckActiveIconByLevel() {
    TutorialManager* tour = TutorialManager::ins;
    // Step 1 still qualifies, because LoadTutorialState gives it to a game without a stored step.
    if (tour == nullptr || StepId() > 1) return;
    const int level = LevelManager::PlayerLevelIndex();
    for (const CatchUpRow& row : kCatchUp) {
        if (level <= row.aboveLevel) continue;
        tour->SetCurrentTutorial(row.step);
        for (const int anchor : row.anchors)
            if (anchor >= 0) Reveal(anchor);
    }
    const bool testMode =
        DevelopmentManager::ins != nullptr && DevelopmentManager::ins->TutorialManagerTest;
    // From level 16 on this replaces the table's last step, 40, with 43. Test mode keeps the
    // table's result.
    if (level > kEndOfTourAboveLevel && !testMode) tour->SetCurrentTutorial(kEndOfTourStep);
    // SetCurrentTutorial does not save, so one save here covers whichever step won.
    tour->SaveTutorialState();
}

void TutorialElementPosition::OtherShopItemGetComponents() {
    const OthersShopManager* shop = OthersShopManager::ins;
    // The empty test has to come first, since front() needs at least one element.
    if (shop == nullptr || shop->earningIncreaseItemsControllers.empty() ||
        shop->earningIncreaseItemsControllers.front() == nullptr) {
        HDebug::Log(kClass, "no earning-increase row in the upgrade shop for anchor 11");
        return;
    }
    elementPosition[11].screenRect = shop->earningIncreaseItemsControllers.front()->ButtonPosition();
}

void TutorialElementPosition::Reveal(int k) {
    if (k < 0 || k >= kAnchors || elementPosition[static_cast<std::size_t>(k)].pos == nullptr) {
        HDebug::Log(kClass, "anchor " + std::to_string(k) + " has no HUD element in this scene");
        return;
    }
    elementPosition[static_cast<std::size_t>(k)].pos->gameObject().setActive(true);
}

bool TutorialElementPosition::Revealed(int k) const {
    if (k < 0 || k >= kAnchors) return false;
    const engine::RectTransform* pos = elementPosition[static_cast<std::size_t>(k)].pos;
    return pos != nullptr && pos->gameObject().activeSelf();
}

void TutorialElementPosition::ShowVideoButton() {
    // The spacing is a fixed value, not a change to the current one, so repeated calls do not move
    // the row further.
    if (BottomButtons != nullptr)
        if (auto* row = BottomButtons->getComponent<engine::HorizontalLayoutGroup>())
            row->spacing = kVideoRowSpacing;
    if (VideoButton != nullptr) VideoButton->setActive(true);
}
