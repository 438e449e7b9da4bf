#pragma once

#include <array>
#include <string>

#include "core/struct_tutorial.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

// The guided tour's step machine: which step is current, how it is restored when a scene starts,
// when a step is shown, how player actions end it, how the tour advances, the skip button and
// the tour of the event scene. Presenting a step is TourElementHandler's; the HUD anchors and the
// catch-up of old games are TutorialElementPosition's. Steps are rows of TutorialRepository,
// numbered from 1; step id 0 means a game without tour progress.
class TutorialManager : public engine::Behaviour {
  public:
    static inline TutorialManager* ins = nullptr;

    static constexpr int kMergeStep = 6;
    static constexpr int kSecondMergeStep = 12;
    static constexpr int kRaceStep = 8;
    static constexpr int kSecondRaceStep = 13;
    static constexpr int kBoxStep = 9;
    static constexpr int kRecallStep = 11;
    static constexpr int kHelicopterStep = 21;
    static constexpr int kRewardStep = 17;          // closing the double-speed window pays
    static constexpr int kAfterRewardDialog = 18;   // waits for the reward popup to close
    static constexpr int kLastShownLevel = 16;      // from here a stored step resumes at the end
    static constexpr int kTriggerAtOnce = 4;        // trigger type: shown when it is current
    static constexpr int kFeatureFlags = 5;
    static constexpr double kBottomPanelPoll = 3;   // real seconds
    static constexpr int kBottomPanelLastStep = 13; // the panel goes once the step is past this
    static constexpr const char* kEventStartTourKey = "EventStartTour";
    static constexpr const char* kTourEvent = "Game_tour";
    static constexpr const char* kTourEventParameter = "Tour_id";
    static constexpr const char* kNoCarMessage = "Drag component not found";

    // Guide types: how a step is presented.
    enum GuideType { dialog = 0, hudPointer = 1, boardPointer = 2, none = 3, featurePage = 4,
                     passOn = 5 };

    // True while the tour holds the board: car presses, drags and taps on slots are ignored.
    bool lockObject = false;
    // Set by the start-up account bootstrap right after it started the tour.
    bool active = false;
    engine::GameObject* bottomPanel = nullptr;  // shown at the start of a fresh game
    engine::GameObject* skipButton = nullptr;   // its tap calls SkipTutorialStep
    STRUCT_tutorial currentTutorialState;       // the current step; id 0 without tour progress
    int tutorialMode = -1;                      // id of the step whose presentation is up
    // 0 lucky wheel, 1 quests, 2 time warps, 3 boosters tab, 4 leaderboard; not persisted.
    std::array<bool, kFeatureFlags> fourItemsUnlocked{};

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    // Marks the absent tip keys as pending.
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "TutorialManager"; }

    int GetCurrentTutorialId() const { return currentTutorialState.id; }
    int GetCurrentTutorialGuideType() const { return currentTutorialState.guide_type; }
    // The feature flags; an id outside 0..4 reads false and is not written.
    bool GetItemState(int id) const;
    void SetItemState(int id, bool state);

    // The current step id under the scene's key.
    void SaveTutorialState();
    // Restores the current step; a tour left inside a sequence restarts at its beginning or
    // just after it, and from level 16 a stored step resumes at the last row.
    void LoadTutorialState();
    // The step a stored id resumes at (the resume table), before the level rules.
    static int ResumeStep(int stored);
    // The current step := row `index`; no save, no showing.
    void SetCurrentTutorial(int index);
    // Saves the step and shows it when its trigger holds; with the tour switched off nothing
    // happens at all. `level` is the player level, or a step id after the unlocked-car page.
    void ShouldShowTutorial(int level);
    // The first showing test of the scene, once the splash page is gone; the caller starts it.
    engine::Routine StartTutorial();
    // Advances to the next row and tests it; in the event scene a chain's end ends the tour.
    void GoToNextTutorial();
    // A board report (isUI false: a merge or a race drop) or a page report (isUI true: the
    // unlocked-car page closed); acts only on the merge and race steps being presented.
    void DelegateEvent(bool isUI);
    // The skip button: a HUD step runs its catcher's action; a board step is done for the player.
    void SkipTutorialStep();
    // The tour reward after the double-speed sequence: the reward popup with three diamonds.
    void GetRewardAfterTourHandler();

    // At level 1 of a fresh main game: shows the bottom panel and hides it once the tour is past
    // step 13 (looked at every 3 s of real time).
    void CheckBottomPanelActivity();
    void SetBottomPanelActive(bool isActive);
    // The first and last step of the tour part of the current player level.
    std::array<int, 2> GetStartEndTutorialId() const;
    static std::array<int, 2> StartEndTutorialIdOfLevel(int level);
    // A new event: the event tour starts again.
    void ResetEventTutorialPlayerPrefs();

    // The skip button and the tour's blocker.
    void SetSkipButtonShown(bool shown);
    void SetBlockerShown(bool shown);

  private:
    // The presenting routine of a shown step: waits for the splash page, 0.4 s and every open
    // window, then presents the step current by then, unless that step is already up.
    engine::Routine SetTutorialWindow();
    void Present(const STRUCT_tutorial& step);
    void PresentDialog(const STRUCT_tutorial& step);
    engine::Routine BottomPanelWatch();
    void SkipBoardStep(int id);
    void SkipMergeStep(int id);
    bool MainScene() const;
    bool TourSwitchedOn() const;
    int PlayerLevel() const;
    STRUCT_tutorial Row(int id) const;
};
