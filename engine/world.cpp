/*
 * Owns the object trees and drives them frame by frame. step() moves the clock, drains the
 * main-thread queue, runs Start, Update, routines and LateUpdate with the system phases between
 * them, and closes with destruction, scene loading and compaction. Destruction has two stages:
 * destroy() marks and queues an object, and flushDestroys() later finalizes its subtree and
 * detaches it. Behaviours sit in a slot list where a removed entry becomes null, so that loops by
 * index stay valid until the end of the frame closes the gaps.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/behaviour.h"

namespace engine {
namespace {

// Live worlds, oldest first; the current one is the last.
std::vector<World*>& liveWorlds() {
    // Created on first use, so even a World built during static initialisation finds it ready.
    static std::vector<World*> worlds;
    return worlds;
}

constexpr double kTimeSlack = 1e-9;  // float drift must not push a due wait to the next frame

// An exception_ptr can only be read by throwing it again; anything that is not a std::exception
// gets a fixed text.
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

World::World() {
    liveWorlds().push_back(this);
}

World::~World() {
    // Everything goes, survivors too: OnDisable and OnDestroy run so that managers let go of
    // their instances. Hooks that build new objects while the world closes get a few rounds.
    for (int round = 0; round < 4 && !roots_.empty(); ++round) {
        // A copy, because destroy() can run hooks that change roots_. Whatever still stands after
        // the fourth round is released by the clear below.
        auto roots = roots_;
        for (auto& root : roots) destroy(root.get());
        flushDestroys();
    }
    roots_.clear();
    auto& worlds = liveWorlds();
    // Removed by value rather than popped, since worlds need not close in the order they were
    // made.
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

World* World::current() {
    auto& worlds = liveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

// The returned pointer does not own the object; the parent's child list or roots_ does.
GameObject* World::createObject(std::string name, GameObject* parent, bool active) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->activeSelf_ = active;
    GameObject* raw = object.get();
    if (parent != nullptr) {
        object->parent_ = parent;
        // A child made under a destroyed parent is born destroyed, so a later destroy() on it
        // returns at once without queueing it.
        if (parent->destroyed_) object->destroyed_ = true;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

// Activity is read before the mark, so that the change is propagated just for an object that was
// active until now. The queue shares ownership and keeps the object alive until a flush. The
// object must already be held by a shared_ptr, as those from createObject() are.
void World::destroy(GameObject* object) {
    if (object == nullptr || object->destroyed_) return;
    const bool wasActive = object->activeInHierarchy();
    object->markDestroyed();
    pendingDestroy_.push_back(object->shared_from_this());
    if (wasActive) object->propagateActivation();
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    GameObject* root = object;
    while (root->parent_ != nullptr) root = root->parent_;
    if (root != object)
        Log::write("World", "dontDestroyOnLoad applies to root objects; marking '" + root->name +
                                "', the root of '" + object->name + "'");
    root->survivesLoad_ = true;
}

// Only the root's mark counts, so moving an object under another root can change the answer.
bool World::survivesLoad(const GameObject* object) const {
    if (object == nullptr) return false;
    while (object->parent_ != nullptr) object = object->parent_;
    return object->survivesLoad_;
}

void World::registerTemplate(const std::string& path, Template build) {
    // A second registration under the same path replaces the first.
    templates_[path] = std::move(build);
}

bool World::hasTemplate(const std::string& path) const {
    return templates_.count(path) != 0;
}

GameObject* World::instantiate(const std::string& path, GameObject* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) throw std::invalid_argument("unknown template: " + path);
    struct Hold {
        World& w;
        explicit Hold(World& world) : w(world) { w.holdWake(); }
        // Releasing in the destructor gives the hold back even when the template throws. With
        // nested instantiations the held behaviours are synced when the outermost hold ends.
        ~Hold() { w.releaseWake(); }
    } hold(*this);
    Template build = it->second;  // a copy: the template may register others
    return build(*this, parent);
}

void World::holdWake() {
    ++wakeHolds_;
}

void World::releaseWake() {
    // A release without a hold is ignored. With two holds open, the first release leaves 1 and
    // returns; the second goes on to the wakes.
    if (wakeHolds_ == 0 || --wakeHolds_ > 0) return;
    // Wakes may instantiate more (held again, released inside); take the list as it stands.
    auto held = std::move(heldWakes_);
    heldWakes_.clear();
    GameObject* last = nullptr;
    for (auto& h : held) {
        GameObject* object = h.get();
        // Entries in a row for the same object are handled once, as one pass syncs all its
        // behaviours.
        if (object == nullptr || object == last) continue;
        last = object;
        // The copy allows syncState() to change the component list; a component whose owner is no
        // longer this object is skipped.
        auto components = object->components_;
        for (auto& c : components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && c->owner_ == object)
                b->syncState();
    }
}

namespace {

// Depth-first: an object is tested before its children, and its whole subtree before the next
// sibling, so the first match in scene order wins. Unless includeInactive is set, an inactive
// object hides everything below it.
GameObject* findIn(const std::vector<std::shared_ptr<GameObject>>& list, std::string_view name,
                   bool includeInactive) {
    for (const auto& o : list) {
        if (o->isDestroyed() || (!includeInactive && !o->activeSelf())) continue;
        if (o->name == name) return o.get();
        if (auto* found = findIn(o->children(), name, includeInactive)) return found;
    }
    return nullptr;
}

void collectTagged(const std::vector<std::shared_ptr<GameObject>>& list, std::string_view tag,
                   std::vector<GameObject*>& found, bool firstOnly) {
    for (const auto& o : list) {
        if (o->isDestroyed() || !o->activeSelf()) continue;
        if (o->tag == tag) {
            found.push_back(o.get());
            if (firstOnly) return;
        }
        collectTagged(o->children(), tag, found, firstOnly);
        // Passes an early end up through the recursion. It relies on the caller starting with an
        // empty list.
        if (firstOnly && !found.empty()) return;
    }
}

}  // namespace

GameObject* World::findByName(std::string_view name, bool includeInactive) const {
    return findIn(roots_, name, includeInactive);
}

GameObject* World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    collectTagged(roots_, tag, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    collectTagged(roots_, tag, found, false);
    return found;
}

// The frame order is written once, above Behaviour; keep the two in step.
void World::step(double realSeconds) {
    if (stepping_) {
        Log::write("World", "step refused: a frame is already running");
        return;
    }
    stepping_ = true;
    ++depth_;
    // Negative, infinite or NaN time counts as 0: the frame still runs, but the clocks stand
    // still.
    const double dt = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0.0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // Only the scaled clock follows timeScale: 0.1 s at scale 0.5 adds 0.05 to time and 0.1 to
    // unscaledTime.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;

    mainThread_.drain();
    runPhase(FramePhase::BeforeUpdate);
    // One count serves all three passes, so behaviours registered during the frame wait for the
    // next one. The slot is read afresh each time because a hook may grow the list or null an
    // entry.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->enabledNotified_ && !b->started_) {
            // Set before the call, so a Start that throws is not run again.
            b->started_ = true;
            callHook(*b, [b] { b->Start(); });
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->started_ && b->enabledNotified_) callHook(*b, [b] { b->Update(); });
    }
    resumeRoutines(false);
    runPhase(FramePhase::AfterUpdate);
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->started_ && b->enabledNotified_)
            callHook(*b, [b] { b->LateUpdate(); });
    }
    runPhase(FramePhase::AfterLateUpdate);
    resumeRoutines(true);
    runPhase(FramePhase::EndOfFrame);
    // From here on no pass over the behaviours is under way, so destroySceneObjects() may flush
    // although the frame has not ended.
    atFrameEnd_ = true;
    flushDestroys();
    scenes_.applyPendingLoad();
    scenes_.advanceAsyncLoads();
    // Scene loading may have queued more objects. Compaction comes after this flush because
    // finalizing leaves new gaps in the list.
    flushDestroys();
    compactBehaviours();
    atFrameEnd_ = false;
    --depth_;
    stepping_ = false;
}

void World::advance(double seconds) {
    const int fps = time_.targetFrameRate > 0 ? time_.targetFrameRate : 60;
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    // The slack stops a rounding excess from adding a frame: 3.0000000001 stays 3 frames, while
    // 0.05 s at 30 fps is 1.5 and becomes 2.
    const long frames = static_cast<long>(std::ceil(seconds * fps - kTimeSlack));
    // Each frame ends on start + i/fps exactly (not a running sum of 1/fps), so 60 s at 40 fps is
    // 2400 frames ending at 60.
    const double start = time_.unscaledTime;
    for (long i = 1; i <= frames; ++i)
        step(start + static_cast<double>(i) / fps - time_.unscaledTime);
}

template <class F>
void World::callAwokenBehaviours(F&& hook) {
    // Behaviours registered by a hook are beyond this count and are not called. Disabled ones are,
    // since only awoken_ and destruction are tested.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->awoken_ && !b->isDestroyed()) callHook(*b, [&] { hook(*b); });
    }
}

void World::broadcastMessage(std::string_view message) {
    const auto roots = roots_;  // a receiver may add roots; they hear the next message
    for (const auto& root : roots)
        if (!root->isDestroyed()) root->broadcastMessage(message);
}

void World::pause(bool paused) {
    callAwokenBehaviours([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::quit() {
    if (quitRequested_) return;
    // Set first, so a hook that calls quit() again does not start a second round.
    quitRequested_ = true;
    callAwokenBehaviours([](Behaviour& b) { b.OnApplicationQuit(); });
}

void World::addFrameSystem(FramePhase phase, std::function<void()> system) {
    // An empty function is dropped here, since calling one would throw in every frame.
    if (system) systems_[phase].push_back(std::move(system));
}

void World::runPhase(FramePhase phase) {
    auto it = systems_.find(phase);
    if (it == systems_.end()) return;
    // By index: a system may add another (it runs from this pass on).
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        // A copy, because a system that adds another may make the vector reallocate and move the
        // function that is running.
        auto system = it->second[i];
        guard("World", system);
    }
}

void World::registerBehaviour(Behaviour* behaviour) {
    // The stored index lets unregisterBehaviour() find the entry without a search;
    // compactBehaviours() rewrites it when entries move.
    behaviour->worldSlot_ = behaviours_.size();
    behaviours_.push_back(behaviour);
}

void World::unregisterBehaviour(Behaviour* behaviour) {
    const std::size_t slot = behaviour->worldSlot_;
    // The entry must still hold this pointer, so a repeated call, whose slot is then the largest
    // size_t, does nothing. Nulling instead of erasing keeps the other indexes in place for loops
    // that are running.
    if (slot < behaviours_.size() && behaviours_[slot] == behaviour) {
        behaviours_[slot] = nullptr;
        ++behaviourHoles_;
    }
    behaviour->worldSlot_ = static_cast<std::size_t>(-1);
}

void World::compactBehaviours() {
    if (behaviourHoles_ == 0) return;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                      behaviours_.end());
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldSlot_ = i;
    behaviourHoles_ = 0;
}

// Runs one routine until it has something to wait for or ends. Each turn of the loop resumes the
// innermost child of the chain; when that child is done, its parent goes on. An error or a stop
// ends the chain as a whole. An id that is gone, stopped or already executing is ignored.
void World::runRoutineStep(Behaviour& owner, long id) {
    auto it = std::find_if(owner.routines_.begin(), owner.routines_.end(),
                           [&](const Behaviour::RunningRoutine& r) { return r.id == id; });
    if (it == owner.routines_.end() || it->stopped || it->executing) return;
    Behaviour::RunningRoutine& routine = *it;
    routine.executing = true;
    ++depth_;
    bool finished = false;
    const Routine::Handle top = routine.handle;
    for (;;) {
        Routine::Handle parent;
        Routine::Handle leaf = top;
        while (leaf.promise().waitKind == Routine::WaitKind::Child && leaf.promise().child) {
            parent = leaf;
            leaf = leaf.promise().child;
        }
        auto& promise = leaf.promise();
        // Cleared so that after the resume the kind tells what this run awaited, not the wait that
        // has just ended.
        promise.waitKind = Routine::WaitKind::None;
        leaf.resume();
        // A stop from inside the routine only marks it; the frames are destroyed after the loop,
        // once none of them is running.
        if (routine.stopped) break;
        if (promise.error) {
            // An error in a sub-routine ends the whole routine; other routines go on.
            Log::write(owner.className(), describe(promise.error));
            finished = true;
            break;
        }
        if (leaf.done()) {
            if (!parent) {
                finished = true;
                break;
            }
            leaf.destroy();
            // The parent lets go of the destroyed frame, so later walks down the chain do not
            // reach it.
            parent.promise().child = {};
            parent.promise().waitKind = Routine::WaitKind::None;
            continue;  // the waiting parent goes on in the same step
        }
        if (promise.waitKind == Routine::WaitKind::Child) continue;  // run the child at once
        if (promise.waitKind == Routine::WaitKind::None) continue;   // awaited an empty routine
        // With this frame number resumeRoutines() holds even a wait of 0 seconds until a later
        // frame. A wait of 2 seconds begun at time 10 is due at 12.
        promise.waitFrame = time_.frameCount;
        if (promise.waitKind == Routine::WaitKind::Seconds)
            promise.resumeAt = time_.time + promise.duration;
        else if (promise.waitKind == Routine::WaitKind::RealSeconds)
            promise.resumeAt = time_.unscaledTime + promise.duration;
        break;
    }
    --depth_;
    routine.executing = false;
    if (finished || routine.stopped) {
        Routine::destroyChain(routine.handle);
        // Find it again: the step may have started or stopped others on the same owner.
        owner.routines_.remove_if([id](const Behaviour::RunningRoutine& r) { return r.id == id; });
    }
}

void World::resumeRoutines(bool endOfFrame) {
    // Routines started or re-armed during this pass wait for the next one.
    auto& due = routineScratch_;
    due.clear();
    for (Behaviour* b : behaviours_) {
        if (b == nullptr || b->routines_.empty()) continue;
        for (const auto& r : b->routines_)
            if (!r.stopped) due.push_back({b, r.id});
    }
    if (due.empty()) return;
    // The list leaves the member while routines run and is handed back at the end, so its memory
    // serves the next pass.
    auto pending = std::move(due);
    for (const auto& ref : pending) {
        Behaviour& owner = *ref.owner;
        // Looked up again by id, because a routine resumed earlier in this pass may have stopped
        // or removed this one.
        auto it = std::find_if(owner.routines_.begin(), owner.routines_.end(),
                               [&](const Behaviour::RunningRoutine& r) { return r.id == ref.id; });
        if (it == owner.routines_.end() || it->stopped || it->executing) continue;
        Routine::Handle leaf = it->handle;
        while (leaf.promise().waitKind == Routine::WaitKind::Child && leaf.promise().child)
            leaf = leaf.promise().child;
        auto& p = leaf.promise();
        bool ready = false;
        const bool laterFrame = time_.frameCount > p.waitFrame;
        switch (p.waitKind) {
            case Routine::WaitKind::EndOfFrame:
                // The frame number is not asked here, so a wait begun in Update can end in the
                // same frame.
                ready = endOfFrame;
                break;
            case Routine::WaitKind::Seconds:
                // Follows the scaled clock and so stands still at timeScale 0, while RealSeconds
                // goes on.
                ready = !endOfFrame && laterFrame && time_.time + kTimeSlack >= p.resumeAt;
                break;
            case Routine::WaitKind::RealSeconds:
                ready = !endOfFrame && laterFrame && time_.unscaledTime + kTimeSlack >= p.resumeAt;
                break;
            case Routine::WaitKind::NextFrame:
                ready = !endOfFrame && laterFrame;
                break;
            case Routine::WaitKind::Until:
                if (!endOfFrame && laterFrame) {
                    // The condition lives in the frame: while it runs, a stop (or the owner's
                    // destruction) from inside it only marks the routine.
                    bool failed = true;
                    it->executing = true;
                    callHook(owner, [&] {
                        // A missing condition counts as met. If the condition throws, the next
                        // line is not reached, failed stays true and the routine is ended below.
                        ready = !p.condition || p.condition();
                        failed = false;
                    });
                    it->executing = false;
                    if (failed || it->stopped) {
                        Routine::destroyChain(it->handle);
                        owner.routines_.erase(it);
                        continue;
                    }
                }
                break;
            default:
                ready = !endOfFrame;
                break;
        }
        if (ready) runRoutineStep(owner, ref.id);
    }
    pending.clear();
    routineScratch_ = std::move(pending);
}

void World::adoptRoot(std::shared_ptr<GameObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

// Takes the object out of its parent's list or the roots and hands its ownership to the caller; if
// the result is dropped, the object lives only as long as someone else holds it. Null means it was
// not in the list, though parent_ is cleared even then.
std::shared_ptr<GameObject> World::detach(GameObject* object) {
    auto& list = object->parent_ != nullptr ? object->parent_->children_ : roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; });
    object->parent_ = nullptr;
    if (it == list.end()) return nullptr;
    std::shared_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::destroySceneObjects() {
    auto roots = roots_;
    for (auto& root : roots)
        if (!root->survivesLoad_) destroy(root.get());
    // Inside a pass or a hook the callers still hold behaviours: OnDestroy waits for the end
    // of the frame.
    if (atFrameEnd_ || !busy()) flushDestroys();
}

// Ends a whole subtree, each object once. OnDestroy is called only on behaviours that have awoken,
// but routines and slots are given up for the others too.
void World::finalize(GameObject& object) {
    if (object.finalized_) return;
    object.finalized_ = true;
    object.destroyed_ = true;
    // Children first; the copy keeps them alive while their hooks run.
    auto children = object.children_;
    for (auto& child : children) finalize(*child);
    auto components = object.components_;
    for (auto& c : components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b == nullptr) continue;
        if (b->awoken_ && !b->destroyNotified_) {
            b->destroyNotified_ = true;
            callHook(*b, [b] { b->OnDestroy(); });
        }
        // Comes after OnDestroy, so routines started in that hook are destroyed as well.
        b->destroyRoutines();
        unregisterBehaviour(b);
    }
}

void World::flushDestroys() {
    // OnDestroy may destroy more; those are handled in the next round of the same flush.
    while (!pendingDestroy_.empty()) {
        // Moved out first, as hooks push to pendingDestroy_ while this batch is being worked
        // through.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& object : batch) {
            // When a parent and its child are queued together, finalizing the parent has already
            // dealt with the child.
            if (object->finalized_) continue;
            finalize(*object);
            // The batch still shares ownership, so the object outlives its place in the tree until
            // the round ends.
            detach(object.get());
        }
    }
}

}  // namespace engine
