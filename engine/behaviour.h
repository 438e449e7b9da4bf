#pragma once

#include <list>
#include <memory>
#include <string_view>

#include "engine/component.h"
#include "engine/game_time.h"
#include "engine/routine.h"

namespace engine {

// A component with lifecycle hooks, run by the world inside its exception boundary.
//
// Order, per object:
//   Awake      once, when the object is first active in the hierarchy (or at addComponent on an
//              active object; inside a template or a scene build, once the build has returned).
//              An object created inactive does not wake until activated. Parents before children.
//   OnEnable   right after Awake, and on every later change to active-and-enabled.
//   Start      once, before the first Update the behaviour gets.
// Per frame (World::step), in this order:
//    1. the clocks advance (frameCount, unscaled and scaled time);
//    2. posted main-thread jobs;
//    3. BeforeUpdate systems (input, triggers);
//    4. Start of every behaviour that is active and enabled and has not started;
//    5. Update;
//    6. routines waiting on game seconds, real seconds, a frame or a condition;
//    7. AfterUpdate systems (animation, tweens, layout);
//    8. LateUpdate;
//    9. AfterLateUpdate systems (the renderer);
//   10. routines waiting for the end of frame;
//   11. EndOfFrame systems;
//   12. destroys: OnDestroy, children before parents;
//   13. a requested scene load, then the background loads.
//   Behaviours added after step 3 get their Start and first Update in the next frame; a routine
//   that waits during a pass is looked at again in the next pass, never the same one.
//   OnDisable  when the object leaves the active hierarchy, is destroyed, or the behaviour is
//              disabled; its routines stop then.
//   OnDestroy  at the end of the frame of the destroy request, for behaviours that woke.
// Application events reach every live behaviour that woke: OnApplicationPause(true/false),
// OnApplicationQuit.
// Named messages (GameObject::broadcastMessage, World::broadcastMessage) reach OnMessage of every
// active and enabled behaviour of an active subtree; a behaviour that has no use for a message
// ignores it (the default does nothing), so a receiver is optional.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }

    // Runs the routine at once up to its first wait; it then goes on from the frame loop until it
    // ends, StopRoutine/StopAllRoutines, or the object is deactivated or destroyed. On an
    // inactive object or a disabled behaviour it logs, drops the routine and returns an empty
    // handle.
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
    virtual void OnMessage(std::string_view /*message*/) {}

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
