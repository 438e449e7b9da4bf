#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// Presents the tour step that the step machine hands over and ends it once the player has done
// what it asks: a dialog (the driver panel, or the guide Tobrin with a speech text), a click
// catcher over a HUD element that performs that element's action, a board step that waits for
// the board's report, or the feature-unlocked page. The guide's dialog also serves the one-time
// tips of the feature windows, which set `unlockedItemState` first so that their close leaves
// the tour where it is.
//
// Dialog animations (editor graph of this build): the driver panel enters with "Slide" and
// leaves with "SlideLeft", whose end runs DriverPackController::CloseEvent. The guide enters with
// "TobrinSlide"; the trigger "TobrinTalk" lets it talk ("TobrinTalk"), and the same trigger while
// it talks sends it out ("TobrinOut"), whose end runs DriverPackController::CloseTobrinStop.
class TourElementHandler : public engine::Behaviour {
  public:
    static inline TourElementHandler* ins = nullptr;

    static constexpr const char* kSlide = "Slide";
    static constexpr const char* kSlideLeft = "SlideLeft";
    static constexpr const char* kTobrinTalk = "TobrinTalk";
    static constexpr const char* kTobrinSlide = "TobrinSlide";
    static constexpr const char* kTobrinOut = "TobrinOut";
    static constexpr const char* kFigureAnimation = "animation";
    static constexpr int kFigures = 3;
    static constexpr float kSpotlightStartScale = 21;  // wide open: the whole screen is lit
    static constexpr float kSpotlightSeconds = 0.4f;
    static constexpr float kHandMoveSeconds = 1.2f;  // one pass of a move gesture
    static constexpr float kHandTapSeconds = 0.6f;   // one press of a tap gesture

    engine::GameObject* handObject = nullptr;  // the pointing hand
    engine::GameObject* driverPack = nullptr;  // the dialog container
    engine::GameObject* blocker = nullptr;     // keeps the HUD from the player during a step
    engine::GameObject* darkPanel = nullptr;   // the spotlight: dark around a lit centre
    engine::GameObject* pointerObject = nullptr;  // the hand's tapping finger, on while it taps
    engine::Animator* animator = nullptr;      // the driver panel's
    engine::Button* buttonHandler = nullptr;   // the click catcher over the highlighted element
    engine::Text* infoText = nullptr;          // the driver panel's text
    std::array<engine::GameObject*, kFigures> tobrinFigures{};
    engine::Text* tobrinText = nullptr;
    engine::Animator* tobrinAnimator = nullptr;
    engine::Vec3 temp_1;  // the hand's last position
    engine::Vec3 temp_2;  // the other end of a hand move
    // What the hand shows, in screen points: a tap at `from`, or a move from `from` to `to`.
    struct HandGesture {
        bool tap = true;
        engine::Vec2 from;
        engine::Vec2 to;
    };
    HandGesture handGesture;
    bool unlockedItemState = false;  // a tip's guide dialog is up, not a tour step
    bool tobrinApears = false;       // the dialog up is the guide's (false: the driver panel)
    int tutorialId = 0;              // the step being presented

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "TourElementHandler"; }

    void SetDriverInfo(const std::string& dec, int id);
    // Position -1 keeps the figures as they are; one outside -1..2 shows none new (the text
    // still shows) and is logged.
    void SetTobrinInfo(const std::string& dec, int id, int characterPosition);
    // The dialog's tap.
    void ClickEventerWindow();
    // A HUD step: the catcher over the step's anchor, with the step's action as its first
    // listener and ButtonHandler as its second. A step without an action or without an anchor
    // element shows the catcher where it last stood.
    void SetUiHandler(int id);
    // A board step: its set-up, and the wait that ends it where the board does not report.
    void SetObjHandler(int id);
    // The feature-unlocked page of a step; its close ends the step.
    void SetUnlockedItemHandler(int id);
    // The spotlight: closing from the whole screen down to 2 x zoom around its centre.
    // With onScreen the centre is a screen point; otherwise canvas units from the layer's centre.
    void SetDarkPanel(engine::Vec3 zoom, engine::Vec2 position, bool onScreen);
    // The hand: tapping at `center` (mode true), or moving from `from` to `to` over and over
    // (mode false); screen points.
    void SetHandState(bool mode, engine::Vec2 center, engine::Vec2 from, engine::Vec2 to);
    // Idle hints: the hand moves from slot a to slot b (merge) or to the race start (drop).
    void SetHandPosition(int parkingSlot_1, int parkingSlot_2, bool isMerge);
    // Idle hint: the hand taps on the buy-car button.
    void SetIdleHand();
    // Hides the hand only.
    void DeactiveHand();
    // Hides hand and spotlight; with isDelay false also ends the step.
    void DeactiveTutorial(bool isDelay);
    // Ends the step: no presentation is up, and the tour goes on.
    void ResetTutorialMode();
    // The catcher's closing listener.
    void ButtonHandler();

    bool CatcherActive() const;
    // A tap on the catcher, as the skip button makes it.
    void ClickCatcher();

  private:
    struct UiStep;
    static const UiStep* FindUiStep(int id, bool mainScene);
    static std::optional<engine::Rect> TargetOf(const UiStep& step);
    // Hand, spotlight and catcher on the target's screen rectangle.
    void PointCatcherAt(const engine::Rect& target, engine::Vec3 zoom, float sizeFactor);
    void StopHand();
    void RepeatMove(engine::Vec2 from, engine::Vec2 to);
    void RepeatTap();
    // Board steps: the slot's or the race start's screen point; false when the lot has none.
    bool SlotScreenPoint(int slot, engine::Vec2& point) const;
    bool RaceStartScreenPoint(engine::Vec2& point) const;
    void PointOnBoard(float zoom, engine::Vec2 spotlight, int fromSlot, int toSlot, bool toRace);
    void TapOnBoard(float zoom, engine::Vec2 spotlight, int slot);
    engine::Routine HelicopterStep();
    void ArmCatcher(std::function<void()> action);
    engine::Routine DailyStep();
    void WaitForBoxOpening();
    void WaitForRecall();
};
