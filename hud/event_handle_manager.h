#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

// The board gate of one scene: while `activeMouse` is false every board handler (car press, drag
// and release, box taps, the lot's membership slots, the helicopter, the tour's skip button)
// ignores input. It is a switch, not a counter: two windows that lock and one close that unlocks
// leave the board open. The windows' closes, the fly-ins' delayed unlock and the touch gate bring
// it back when no window remains.
class EventHandleManager : public engine::Behaviour {
  public:
    static inline EventHandleManager* ins = nullptr;

    bool activeMouse = true;

    // The first instance wins and opens the gate; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "EventHandleManager"; }

    void InactiveMouse();
    void ActiveMouse();
    // For a lock whose page does not come (none in the scene, a merge that was given up): opens
    // the board at once unless a window is open or a reward page waits for its turn, whose close
    // opens it then.
    void ActiveUnlessPageHolds();
    // Started by the caller: waits delayTime seconds of game time, then opens the gate only if no
    // window is open at that moment (HudEvenetHandler::IsUiDeactive; no switchboard counts as
    // none open).
    engine::Routine ActiveByDelay(float delayTime);
};
