/*
 * Keeps a behaviour's hooks in step with its enabled flag and its object's activity, and owns its
 * routines. syncState compares the wanted state with what was last notified and sends the hooks
 * that are due through the world. Routines are found by id; one with a step on the stack is only
 * marked stopped, because its frame must outlive that step.
 */
#include "engine/behaviour.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

// Shared by all behaviours, so an id does not repeat between them; the first one given out is 1.
long nextRoutineId = 0;

}  // namespace

Behaviour::~Behaviour() {
    for (auto& r : routines_) Routine::destroyChain(r.handle);
    routines_.clear();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!isDestroyed()) syncState();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && gameObject().activeInHierarchy();
}

void Behaviour::syncState() {
    World& w = world();
    GameObject& object = gameObject();
    if (object.activeInHierarchy() && !awoken_) {
        // Set before the hook runs, so a nested syncState from inside Awake does not call it
        // again.
        awoken_ = true;
        w.callHook(*this, [&] { Awake(); });
    }
    // Awake may have switched the object off or destroyed it (a duplicate singleton).
    const bool want = enabled_ && object.activeInHierarchy();
    if (want && !enabledNotified_) {
        enabledNotified_ = true;
        w.callHook(*this, [&] { OnEnable(); });
    } else if (!want && enabledNotified_) {
        enabledNotified_ = false;
        w.callHook(*this, [&] { OnDisable(); });
        // OnDisable may have tried to start one; inactive behaviours keep none.
        destroyRoutines();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Ownership of the frame passes to this function, which must either destroy it or store it in
    // routines_.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!isActiveAndEnabled()) {
        Routine::destroyChain(h);
        Log::write(className(),
                   "routine not started: the object is inactive or the behaviour disabled");
        return {};
    }
    const long id = ++nextRoutineId;
    // Stored before the first step, which looks it up by id and may already stop it.
    routines_.push_back(RunningRoutine{id, h});
    world().runRoutineStep(*this, id);
    return RoutineHandle(this, id, alive_);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const RunningRoutine& r) { return r.id == handle.id(); });
    // Stopping an ended, unknown or already stopped routine does nothing.
    if (it == routines_.end() || it->stopped) return;
    if (it->executing) {
        it->stopped = true;  // the running step frees it when it returns
        return;
    }
    Routine::destroyChain(it->handle);
    routines_.erase(it);
}

void Behaviour::StopAllRoutines() {
    destroyRoutines();
}

void Behaviour::destroyRoutines() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->executing) {
            it->stopped = true;
            ++it;
        } else {
            Routine::destroyChain(it->handle);
            it = routines_.erase(it);
        }
    }
}

bool Behaviour::isRoutineRunning(long id) const {
    // A stopped routine still waiting to be freed no longer counts as running.
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RunningRoutine& r) { return r.id == id && !r.stopped; });
}

int Behaviour::runningRoutineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const RunningRoutine& r) { return !r.stopped; }));
}

GameTime& Behaviour::time() const {
    return world().time();
}

}  // namespace engine
