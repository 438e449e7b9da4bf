/*
 * Runs the guided tour as a state machine over the repository's rows. LoadTutorialState picks the
 * current step, ShouldShowTutorial saves it and tests its trigger, and SetTutorialWindow waits
 * until the HUD is free before Present shows it. Player actions come back through DelegateEvent or
 * the skip button, and GoToNextTutorial moves to the next row and tests again. Two fields must be
 * kept apart: currentTutorialState is the step that is due and gets saved, while tutorialMode is
 * the id of the step last presented and can lag behind it.
 */
#include "hud/tutorial_manager.h"

#include <algorithm>

#include "core/car_repository.h"
#include "core/development_manager.h"
#include "core/enum_event_prefs_keys.h"
#include "core/enum_prefs_keys.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/level_manager.h"
#include "core/restore_game_data_manager.h"
#include "core/splash_manager.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tour_board_actions.h"
#include "hud/tour_element_handler.h"
#include "hud/tutorial_element_position.h"
#include "online/firebase_analytics.h"

namespace {

constexpr const char* kClass = "TutorialManager";
constexpr double kPresentDelay = 0.4;
constexpr double kWindowPoll = 0.2;
constexpr double kSplashPoll = 0.1;
constexpr int kEventDialogSteps = 2;  // the event scene shows only these on a level match
constexpr int kTipPending = 1;

constexpr ENUM_prefsKeys kTipKeys[] = {
    ENUM_prefsKeys::warpTutorialState,     ENUM_prefsKeys::boosterTutorialState,
    ENUM_prefsKeys::questTutorialState,    ENUM_prefsKeys::luckySpinTutorialState,
    ENUM_prefsKeys::tournamentTutorialState, ENUM_prefsKeys::showRoomTutorialState,
};

// Saving and loading both take their key from here, so they agree on which scene's tour they
// touch.
std::string_view StepKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::CurrentTutorialState,
                                  ENUM_eventPrefsKeys::CurrentTutorialState_e);
}

// The fallback is static because callers receive a reference that must outlive this call.
const DevelopmentManager& Dev() {
    static const DevelopmentManager defaults;
    return DevelopmentManager::ins != nullptr ? *DevelopmentManager::ins : defaults;
}

bool RewardPopupShown() {
    const CongratulatonManeger* popup = CongratulatonManeger::ins;
    return popup != nullptr && popup->congratulatonPage != nullptr &&
           popup->congratulatonPage->activeInHierarchy();
}

// The result can be null, so callers test it before use; the log entry is made here once per call.
TourElementHandler* Presenter() {
    if (TourElementHandler::ins == nullptr) HDebug::Log(kClass, "no TourElementHandler in the scene");
    return TourElementHandler::ins;
}

}  // namespace

void TutorialManager::Awake() {
    engine::claimSingleton(ins, this);
}

// Only absent keys are written, so a tip state stored in an earlier run survives the next start.
void TutorialManager::Start() {
    // The player level is read through LevelManager::PlayerLevelIndex, which falls back to the
    // stored level, so the tour does not load the level a second time.
    for (const ENUM_prefsKeys key : kTipKeys)
        if (UplayerPrefs::GetInt(key) == UplayerPrefs::kAbsentInt)
            UplayerPrefs::SetInt(key, kTipPending);
}

void TutorialManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

bool TutorialManager::MainScene() const {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

bool TutorialManager::TourSwitchedOn() const {
    return Dev().ActivateTutorial;
}

int TutorialManager::PlayerLevel() const {
    return LevelManager::PlayerLevelIndex();
}

// The row is returned by value, so the current step is a copy and changing it does not alter the
// repository.
STRUCT_tutorial TutorialManager::Row(int id) const {
    if (TutorialRepository::ins == nullptr) {
        HDebug::Log(kClass, "no TutorialRepository in the scene: step " + std::to_string(id) +
                                " reads as no tour");
        return {};
    }
    return TutorialRepository::ins->GetTutorialByIndex(id);
}

bool TutorialManager::GetItemState(int id) const {
    if (id < 0 || id >= kFeatureFlags) return false;
    return fourItemsUnlocked[static_cast<std::size_t>(id)];
}

void TutorialManager::SetItemState(int id, bool state) {
    if (id < 0 || id >= kFeatureFlags) {
        HDebug::Log(kClass, "no feature flag " + std::to_string(id));
        return;
    }
    fourItemsUnlocked[static_cast<std::size_t>(id)] = state;
}

void TutorialManager::SaveTutorialState() {
    // Only the id is stored; the rest of the row is looked up again on loading.
    UplayerPrefs::SetInt(StepKey(), currentTutorialState.id);
}

// Stored 16 goes back to 14, 33 goes on to 34 and 35 goes back to 34. Each result maps to itself,
// so applying the table twice changes nothing more.
int TutorialManager::ResumeStep(int stored) {
    // A tour left inside a sequence starts it again, or goes on just after it.
    if (stored == 15 || stored == 16) return 14;
    if (stored == 17) return 18;
    if (stored == 21 || stored == 22) return 20;
    if (stored == 31) return 30;
    if (stored >= 32 && stored <= 36) return 34;
    if (stored == 37) return 38;
    return stored;
}

void TutorialManager::LoadTutorialState() {
    const DevelopmentManager& dev = Dev();
    // Test mode overwrites the stored step before it is read, so the earlier progress under this
    // key is replaced.
    if (dev.TutorialManagerTest) UplayerPrefs::SetInt(StepKey(), dev.TestTutorialStartLevel);
    int step = UplayerPrefs::GetInt(StepKey());
    const int level = PlayerLevel();
    // 0 counts as absent too, because SaveTutorialState writes 0 when the current step has no row.
    if (step == UplayerPrefs::kAbsentInt || step == 0) {
        // An old game past the tour's levels gets its step from the anchors' catch-up.
        if (level > kLastShownLevel) return;
        currentTutorialState = Row(1);
        return;
    }
    step = ResumeStep(step);
    // Rows are numbered from 1, so the row count is also the last step's id. Level 16 is included
    // here, but without a stored step that level still starts at row 1 above.
    if (level >= kLastShownLevel && TutorialRepository::ins != nullptr)
        step = static_cast<int>(TutorialRepository::ins->tutorial.size());
    // Set again because the resume table and the level rule may have moved it: a test start at 15
    // would otherwise become 14.
    if (dev.TutorialManagerTest) step = dev.TestTutorialStartLevel;
    currentTutorialState = Row(step);
}

void TutorialManager::SetCurrentTutorial(int index) {
    currentTutorialState = Row(index);
}

void TutorialManager::ShouldShowTutorial(int level) {
    if (!TourSwitchedOn()) return;
    // Saved before the trigger is tested, so a step that still waits for its level is kept as
    // well.
    SaveTutorialState();
    const STRUCT_tutorial& step = currentTutorialState;
    // The match is exact: a step with trigger value 5 is not shown by this test at level 4 or 6. A
    // match counts whatever the trigger type is.
    if (level == step.trigger_value) {
        if (!MainScene() && step.id > kEventDialogSteps) return;
        StartRoutine(SetTutorialWindow());
    } else if (step.trigger_type == kTriggerAtOnce) {
        StartRoutine(SetTutorialWindow());
    } else {
        // Nothing is shown yet, so the board must be free for the player to reach the level the
        // step waits for.
        lockObject = false;
    }
}

engine::Routine TutorialManager::SetTutorialWindow() {
    while (SplashManager::PageShown()) co_await engine::wait::seconds(kSplashPoll);
    // The delay comes before the window test, so a window that opens during these 0.4 s is still
    // waited for.
    co_await engine::wait::seconds(kPresentDelay);
    while (HudEvenetHandler::ins != nullptr && HudEvenetHandler::ins->openWindow)
        co_await engine::wait::seconds(kWindowPoll);
    // Every showing test has a routine of its own and none is cancelled: when two woke for the
    // same step, the second finds it presented and leaves it (its action must not run twice).
    if (tutorialMode != -1 && tutorialMode == currentTutorialState.id) co_return;
    if (currentTutorialState.guide_type == dialog &&
        currentTutorialState.id == kAfterRewardDialog) {
        // The dialog after the tour reward waits for the reward popup to close. The blocker of
        // the speed steps would cover the popup's confirm button meanwhile: it goes until the
        // dialog shows.
        if (RewardPopupShown()) SetBlockerShown(false);
        while (RewardPopupShown()) co_await engine::wait::seconds(kWindowPoll);
        // Another routine may have presented this dialog while this one waited for the popup, so
        // the test is repeated.
        if (tutorialMode == currentTutorialState.id) co_return;
    }
    Present(currentTutorialState);
}

// The argument is a reference to currentTutorialState, not a copy, so anything that advances the
// tour changes it during this call.
void TutorialManager::Present(const STRUCT_tutorial& step) {
    SetBlockerShown(true);
    if (bottomPanel != nullptr) bottomPanel->setActive(false);
    FirebaseAnalytics::LogEvent(kTourEvent, kTourEventParameter, step.id);
    // A passOn row puts nothing on screen, so it must not count as the step being presented.
    if (step.guide_type != passOn) tutorialMode = step.id;
    TourElementHandler* presenter = Presenter();
    switch (step.guide_type) {
        case dialog:
            PresentDialog(step);
            break;
        case hudPointer:
            SetSkipButtonShown(true);
            // The event scene points at nothing and leaves the board as it is.
            if (MainScene()) {
                lockObject = true;
                if (presenter != nullptr) presenter->SetUiHandler(step.id);
            }
            break;
        case boardPointer:
            SetSkipButtonShown(true);
            if (presenter != nullptr) presenter->SetObjHandler(step.id);
            // The player has to act on the board to finish such a step, so it is not locked.
            lockObject = false;
            break;
        case featurePage:
            SetSkipButtonShown(false);
            lockObject = true;
            // Takes back the blocker raised at the top of this method.
            SetBlockerShown(false);
            if (presenter != nullptr) presenter->SetUnlockedItemHandler(step.id);
            break;
        case passOn:
            GoToNextTutorial();
            // The call above may have replaced the row that the reference points to, so the method
            // ends here and does not read it again.
            return;
        default:
            break;
    }
    if (PlayerLevel() > 4 && TutorialElementPosition::ins != nullptr)
        TutorialElementPosition::ins->ShowVideoButton();
    const DevelopmentManager& dev = Dev();
    if (MainScene() && dev.ActivateDailyReward && PlayerLevel() > dev.DailyRewardStartLevel &&
        HudEvenetHandler::ins != nullptr && HudEvenetHandler::ins->dailyRewardsIcon != nullptr)
        HudEvenetHandler::ins->dailyRewardsIcon->setActive(true);
}

void TutorialManager::PresentDialog(const STRUCT_tutorial& step) {
    SetSkipButtonShown(false);
    lockObject = true;
    TourElementHandler* presenter = Presenter();
    // A charPos of -1 selects the driver's box. It is handled before the once-per-device check, so
    // that mark never holds back a driver dialog.
    if (step.charPos == -1) {
        if (presenter != nullptr) presenter->SetDriverInfo(step.dec, step.id);
        return;
    }
    auto* store = world().services().find<engine::KeyValueStore>();
    if (!MainScene() && store != nullptr &&
        store->get(kEventStartTourKey).value_or("") == "1") {
        // The guide greets once per device in the event scene.
        lockObject = false;
        return;
    }
    if (presenter != nullptr) presenter->SetTobrinInfo(step.dec, step.id, step.charPos);
    // The mark is set only in the event scene, so the guide's dialogs in the main scene do not use
    // it up.
    if (!MainScene() && store != nullptr) store->set(kEventStartTourKey, "1");
}

engine::Routine TutorialManager::StartTutorial() {
    while (SplashManager::PageShown()) co_await engine::wait::nextFrame();
    // The level is read after the wait, so the test uses its value at that moment.
    ShouldShowTutorial(PlayerLevel());
}

void TutorialManager::GoToNextTutorial() {
    SetSkipButtonShown(false);
    // next_id serves only as an end mark here: the following row is always the current id plus 1.
    // In the main scene a chain's end hides the blocker and the tour still moves on, leaving the
    // next row's trigger to decide.
    if (currentTutorialState.next_id == 0) {
        SetBlockerShown(false);
        if (!MainScene()) {
            lockObject = false;
            return;
        }
    }
    currentTutorialState = Row(currentTutorialState.id + 1);
    ShouldShowTutorial(PlayerLevel());
}

void TutorialManager::DelegateEvent(bool isUI) {
    // The presented step decides, not the current one, because a merge takes two reports. At step
    // 6 the board report makes 7 current while tutorialMode stays 6, so the page report still
    // arrives in this case.
    switch (tutorialMode) {
        case kMergeStep:
        case kSecondMergeStep:
            if (!isUI) {
                // The merge happened; the step ends when the unlocked-car page it opened closes.
                if (TourElementHandler* presenter = Presenter()) presenter->DeactiveTutorial(true);
                SetBlockerShown(false);
                currentTutorialState = Row(currentTutorialState.id + 1);
                // Saved at once, so a game closed while the unlocked-car page is open resumes
                // after the merge.
                SaveTutorialState();
                if (tutorialMode == kSecondMergeStep && MainScene() &&
                    TutorialElementPosition::ins != nullptr) {
                    // The same anchors that a later main scene start reveals for any step above
                    // 12.
                    TutorialElementPosition::ins->Reveal(1);
                    TutorialElementPosition::ins->Reveal(9);
                }
            } else {
                // Cleared first, so a second page report finds no merge step and does nothing.
                tutorialMode = -1;
                // The step id stands in for the level: after step 6 this passes 7, which matches a
                // row whose trigger value is 7.
                ShouldShowTutorial(currentTutorialState.id);
                // The next step's routine waits at least 0.4 s before presenting, so a lock it
                // sets comes after this release.
                lockObject = false;
                SetBlockerShown(true);
            }
            break;
        case kRaceStep:
        case kSecondRaceStep:
            if (TourElementHandler* presenter = Presenter()) presenter->DeactiveTutorial(false);
            break;
        default:
            break;
    }
}

void TutorialManager::SkipTutorialStep() {
    if (!MainScene()) return;
    // While the event handler has the mouse switched off, the skip tap is ignored.
    if (EventHandleManager::ins != nullptr && !EventHandleManager::ins->activeMouse) return;
    TourElementHandler* presenter = Presenter();
    if (presenter != nullptr && presenter->CatcherActive())
        presenter->ClickCatcher();
    else
        SkipBoardStep(currentTutorialState.id);
    // A step started through ShouldShowTutorial by the action above presents only after its delay,
    // so its own button and blocker are not hidden here.
    SetSkipButtonShown(false);
    SetBlockerShown(false);
}

// The id comes by value because the actions below can advance currentTutorialState.
void TutorialManager::SkipBoardStep(int id) {
    engine::World& w = world();
    switch (id) {
        case kMergeStep:
        case kSecondMergeStep:
            SkipMergeStep(id);
            return;
        case kRaceStep:
        case kSecondRaceStep:
            if (!TourBoardActions::SendToRace(w, TourBoardActions::kTourSlot))
                HDebug::Log(kClass, kNoCarMessage);
            else
                DelegateEvent(false);
            return;
        case kBoxStep:
            if (!TourBoardActions::OpenBoxOf(w, TourBoardActions::kBoxSlot))
                HDebug::Log(kClass, kNoCarMessage);
            return;
        case kRecallStep:
            if (!TourBoardActions::Recall(w, TourBoardActions::kTourSlot))
                HDebug::Log(kClass, kNoCarMessage);
            return;
        case kHelicopterStep:
            // Without a helicopter there is nothing to catch: the skip frees the board the step
            // locked and ends the step, so the tour never waits on a helicopter that never comes.
            if (!TourBoardActions::HelicopterInScene(w)) {
                lockObject = false;
                if (TourElementHandler* presenter = Presenter()) presenter->DeactiveTutorial(false);
            } else if (TourBoardActions::CatchHelicopter(w)) {
                if (TourElementHandler* presenter = Presenter()) presenter->DeactiveTutorial(false);
            }
            return;
        default:
            // Steps of other guide types have no board action to stand in for, so nothing happens
            // for them.
            if (currentTutorialState.guide_type == boardPointer)
                if (TourElementHandler* presenter = Presenter()) presenter->DeactiveTutorial(false);
            return;
    }
}

void TutorialManager::SkipMergeStep(int id) {
    // Step 6 puts a level 2 car on the slot and step 12 a level 3 car; the unlocked-car page is
    // then opened with one less, 1 or 2.
    const int level = id == kMergeStep ? 2 : 3;
    TourBoardActions::PutCar(TourBoardActions::kTourSlot, level);
    if (TourElementHandler* presenter = Presenter()) presenter->DeactiveTutorial(false);
    // The board stayed usable during the step: a car higher than the merge's keeps its unlock.
    CarRepository::SetLastFreeCar(std::max(CarRepository::lastFreeCar, level));
    // The page of the pair the merge would have made.
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenUnlockCarPage(level - 1);
    else
        HDebug::Log(kClass, "no HudEvenetHandler for the unlocked-car page");
}

void TutorialManager::GetRewardAfterTourHandler() {
    // The popup's own mark makes its confirm, and only its confirm, pay the tour's diamonds.
    if (CongratulatonManeger::ins != nullptr)
        CongratulatonManeger::ins->SetTourRewardCongratulatonEvent();
    else
        HDebug::Log(kClass, "no CongratulatonManeger for the tour reward");
}

void TutorialManager::CheckBottomPanelActivity() {
    // With the tour switched off nothing would ever take the panel away again.
    if (!TourSwitchedOn() || !MainScene() || PlayerLevel() != 1 || currentTutorialState.id > 2)
        return;
    // A game just restored from a server copy keeps the panel hidden.
    if (!RestoreGameDataManager::isRestoredGame) SetBottomPanelActive(true);
    // The watch starts for a restored game too, although its panel was not shown here.
    StartRoutine(BottomPanelWatch());
}

engine::Routine TutorialManager::BottomPanelWatch() {
    while (true) {
        co_await engine::wait::realSeconds(kBottomPanelPoll);
        // The panel can stay up to 3 s after the step passes 13. The routine then ends itself, so
        // it hides the panel once.
        if (currentTutorialState.id > kBottomPanelLastStep) {
            SetBottomPanelActive(false);
            co_return;
        }
    }
}

void TutorialManager::SetBottomPanelActive(bool isActive) {
    if (bottomPanel != nullptr) bottomPanel->setActive(isActive);
}

std::array<int, 2> TutorialManager::StartEndTutorialIdOfLevel(int level) {
    switch (level) {
        case 6: return {23, 24};
        case 7: return {25, 26};
        case 8: return {27, 28};
        case 10: return {30, 38};
        case 16: return {40, 41};
        // Levels without a part of their own share this range.
        default: return {20, 22};
    }
}

std::array<int, 2> TutorialManager::GetStartEndTutorialId() const {
    return StartEndTutorialIdOfLevel(PlayerLevel());
}

void TutorialManager::ResetEventTutorialPlayerPrefs() {
    // Writes the event key directly, so it works from either scene. The step in memory and the
    // greeting mark stay as they are.
    UplayerPrefs::SetInt(ENUM_eventPrefsKeys::CurrentTutorialState_e, UplayerPrefs::kAbsentInt);
}

void TutorialManager::SetSkipButtonShown(bool shown) {
    if (skipButton != nullptr) skipButton->setActive(shown);
}

// The blocker belongs to the presenter; unlike Presenter(), a missing one is passed over without a
// log entry.
void TutorialManager::SetBlockerShown(bool shown) {
    if (TourElementHandler::ins != nullptr && TourElementHandler::ins->blocker != nullptr)
        TourElementHandler::ins->blocker->setActive(shown);
}
