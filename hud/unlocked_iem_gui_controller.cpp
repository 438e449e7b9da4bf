/*
 * Fills one shared page with a title and an icon, either for a tutorial step or for a new event,
 * and settles the matching state when it closes. A feature step also sets its item flag in
 * TutorialManager and, where it has one, reveals its HUD element, so this happens as the page is
 * filled, not when it closes. isEvent records which variant was filled last and decides what
 * CloseWindow does.
 */
#include "hud/unlocked_iem_gui_controller.h"

#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_element_position.h"
#include "hud/tutorial_manager.h"
#include "online/asset_bundle_new_loader.h"

namespace {

constexpr int kNoElement = -1;
constexpr int kQuestElement = 15;
constexpr int kExchangeElement = 6;
constexpr int kTimeWarpElement = 14;

// The picture of a HUD element: the first image on the element itself or among its children.
std::string PictureOf(int element) {
    // Gives an empty name when the anchors, the element or its image are missing, so callers need
    // no checks of their own.
    const TutorialElementPosition* anchors = TutorialElementPosition::ins;
    if (anchors == nullptr || element < 0 || element >= TutorialElementPosition::kAnchors)
        return {};
    const engine::RectTransform* pos =
        anchors->elementPosition[static_cast<std::size_t>(element)].pos;
    if (pos == nullptr) return {};
    const auto* image = pos->gameObject().getComponentInChildren<engine::Image>(true);
    return image != nullptr ? image->sprite : std::string();
}

void Reveal(int element) {
    if (TutorialElementPosition::ins != nullptr) TutorialElementPosition::ins->Reveal(element);
}

void SetFlag(int flag) {
    if (TutorialManager::ins != nullptr) TutorialManager::ins->SetItemState(flag, true);
}

}  // namespace

void UnlockedIemGuiController::Awake() {
    engine::claimSingleton(ins, this);
}

void UnlockedIemGuiController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void UnlockedIemGuiController::SetGuiItem(int id) {
    // CloseWindow reads this mark to tell a tour page from an event page, so it has to be dropped
    // before a feature is shown.
    isEvent = false;
    switch (id) {
        case kLuckySpinStep:
            ShowFeature("LUCKYSPIN UNLOCKED!", luckySpinSprite, 13, 0);
            break;
        case kTournamentStep:
            ShowFeature("TOURNAMENT UNLOCKED!", tournamentSprite, 5, 4);
            break;
        case kQuestStep:
            // The picture is read while the arguments are evaluated, before ShowFeature reveals
            // the element, so it may come from an element that is still hidden.
            ShowFeature("QUEST UNLOCKED!", PictureOf(kQuestElement), kQuestElement, 1);
            break;
        case kTimeWarpStep:
            ShowFeature("TIMEWARP UNLOCKED!", PictureOf(kTimeWarpElement), kTimeWarpElement, 2);
            break;
        case kBoosterStep:
            // The booster has no HUD element to reveal, so kNoElement skips that step and only its
            // flag is set.
            ShowFeature("BOOSTER UNLOCKED!", boosterSprite, kNoElement, 3);
            break;
        case kLevelFeatures:
            RefreshLevelFeatures();
            break;
        default:
            break;
    }
}

void UnlockedIemGuiController::ShowFeature(const char* text, const std::string& sprite,
                                           int element, int flag) {
    if (title != nullptr) title->text = text;
    if (icon != nullptr) icon->sprite = sprite;
    if (element != kNoElement) Reveal(element);
    SetFlag(flag);
}

void UnlockedIemGuiController::RefreshLevelFeatures() {
    const int level = LevelManager::PlayerLevelIndex();
    // The tests are separate rather than exclusive because a level keeps what earlier levels
    // unlocked: level 13 gets the quest, exchange and time-warp elements with flags 1 and 2, but
    // not flag 3. Repeating the call just applies the same values again.
    if (level >= 10) {
        Reveal(kQuestElement);
        SetFlag(1);
    }
    if (level >= 11) Reveal(kExchangeElement);
    if (level >= 13) {
        Reveal(kTimeWarpElement);
        SetFlag(2);
    }
    if (level >= 17) SetFlag(3);
}

void UnlockedIemGuiController::SetEventGui() {
    isEvent = true;
    if (title != nullptr) title->text = kNewEventTitle;
    if (icon != nullptr) icon->sprite = newEventSprite;
    if (eventButton != nullptr) eventButton->setActive(true);
}

void UnlockedIemGuiController::CloseWindow(bool flag) {
    // Only a tour page closed by its own button moves the tour on, and the lock and mode are reset
    // before the next step starts. An event page, or a close with flag true, leaves the tour
    // alone.
    if (!isEvent && !flag) {
        if (TutorialManager* tour = TutorialManager::ins) {
            tour->lockObject = false;
            tour->tutorialMode = -1;
            tour->GoToNextTutorial();
        }
    } else if (AssetBundleNewLoader::ins != nullptr && eventButton != nullptr) {
        eventButton->setActive(false);
    }
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseUnlockTourItemPage();
}
