#pragma once

#include "engine/behaviour.h"
#include "engine/routine.h"

// The main game's link to the timed event: whether one runs, when its content is loaded, and the
// player's rewards of the last one. Without a server in this build no event is ever found.
class EventGameManager : public engine::Behaviour {
  public:
    static inline EventGameManager* ins = nullptr;

    // The player level from which the event is open.
    int unlockLevel = 6;
    // Bit 0: an event is known in this scene, so no further check runs.
    int state = 0;

    void Awake() override;
    void OnDestroy() override;

    // Timed routine of one step: asks the server for a running event unless one is known.
    engine::Routine CheckingEveryFewMinutes();
    // Starts loading a stored event whose end time is still ahead (main game only).
    virtual void CheckOfflineExistEvent();
    // Asks the server for the player's rewards of the last event.
    virtual void GetResultOfEvent();
};
