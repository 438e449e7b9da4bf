#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

// Idle hints: when the board has been left alone for a while and nothing covers it, the tour's
// hand suggests a next move (a merge of two equal cars, a car for a free race seat, or a car to
// buy). Any touch hides the suggestion. Counts in ticks of one second of game time.
class InGameTutorial : public engine::Behaviour {
  public:
    static inline InGameTutorial* ins = nullptr;

    static constexpr double kTickSeconds = 1;
    static constexpr double kTouchPollSeconds = 0.01;

    int marginTime = 8;     // idle ticks after which a hint is looked for
    int time = 0;           // ticks since the last touch or reset
    bool isActive = false;  // a hint is shown

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    // Starts the tick loop and the touch loop for the life of the scene.
    void Start() override;
    std::string className() const override { return "InGameTutorial"; }

    // Hides a shown hint and resets the count (the app's resume).
    void DeactiveHandObject();
    // True when something covers the board: a window of either layer, a tour element, or the
    // black page.
    static bool UiChecker();
    void RestartTimer() { time = 0; }
    // Looks for a hint in slot order (merge, race, buy) and shows the first one found.
    void CheckingTourAvailable();

  private:
    engine::Routine TickLoop();
    engine::Routine TouchLoop();
    void Tick();
    bool MayHint() const;
    bool TryMergeHint(int slots);
    bool TryRaceHint(int slots);
    bool TryBuyHint();
};
