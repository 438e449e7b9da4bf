#pragma once

#include <list>
#include <memory>

#include "engine/component.h"
#include "engine/game_time.h"
#include "engine/routine.h"

namespace engine {

// A component with lifecycle hooks, run by the world inside its exception boundary.
//
// Order, per object:
//   Awake      once, when the object is first active in the hierarchy (or at addComponent on an
//              active object). An object created inactive does not wake until activated.
//   OnEnable   after Awake, and on every later change to active-and-enabled.
//   Start      once, before the first Update the behaviour gets.
// Per frame (World::step): posted main-thread jobs; input; Start of new behaviours; Update;
//   routines waiting on game seconds, real seconds, a frame or a condition; LateUpdate; the
//   renderer; routines waiting for the end of frame; destroys and scene loads.
//   OnDisable  when the object leaves the active hierarchy or the behaviour is disabled; its
//              routines stop then.
//   OnDestroy  at the end of the frame of the destroy request (children before parents).
// Application events reach every live behaviour: OnApplicationPause(true/false), OnApplicationQuit.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }

    // Runs the routine at once up to its first wait; it then goes on from the frame loop until it
    // ends, StopRoutine/StopAllRoutines, or the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    bool isRoutineRunning(long id) const;
    int runningRoutineCount() const;

    GameTime& time() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class World;
    friend class GameObject;
    struct RunningRoutine {
        long id;
        Routine::Handle handle;
        bool executing = false;  // a step is on the stack: its frame is freed when it returns
        bool stopped = false;
    };
    void destroyRoutines();
    // Delivers Awake/OnEnable/OnDisable so that the hooks seen match the object's current state.
    void syncState();

    std::list<RunningRoutine> routines_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyNotified_ = false;
    std::size_t worldSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
