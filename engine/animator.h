#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/polyline.h"

namespace engine {

// A named event at `time` seconds into a state, sent to the animator's receivers by name.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;
    // A path state moves the object's world position along this polyline over `length`, by arc
    // length (a loop runs it again each pass; otherwise the object stays at its end).
    Polyline path;
    // A move of the animated object itself around where it rests, by the seconds of the state:
    // its local scale (x and y) times `scale`, its local position plus (`offsetX`, `offsetY`).
    // The object is back at rest when the state has run its length (a state that does not loop),
    // when another state is entered and when the animator is switched off.
    AnimationCurve scale;
    AnimationCurve offsetX;
    AnimationCurve offsetY;

    bool moves() const { return !scale.empty() || !offsetX.empty() || !offsetY.empty(); }
};

// A state machine of timed states. The first state added is the default state; it is entered
// when the animator is enabled (each time, as the object comes back). Once a frame after Update
// the animator, while enabled:
//   1. takes a transition of the current state whose trigger is set (consuming the trigger),
//   2. advances the state by deltaTime x speed (scaled game time),
//   3. sends each event whose time was reached this frame exactly once per pass of the state, in
//      time order, even when the frame jumped over it (an event at 0 comes when a pass begins),
//   4. places the object on the state's path and applies the state's move.
// Triggers stay set until a transition consumes them or ResetTrigger. Events and receivers run
// inside the world's exception boundary; a receiver may Play, disable or destroy, after which the
// rest of that frame's events of the old state are dropped.
class Animator : public Behaviour {
  public:
    float speed = 1;

    void addState(AnimatorState state);
    bool hasState(const std::string& name) const;
    // `from` "" means any state.
    void addTransition(const std::string& from, const std::string& trigger, const std::string& to);

    // Enters `state` at normalizedTime (0..1 of its length; more counts whole passes) at once.
    // An unknown state is logged and ignored.
    void Play(const std::string& state, float normalizedTime = 0);
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    const std::string& currentState() const { return current_; }
    bool isInState(const std::string& name) const { return current_ == name; }
    // Seconds into the current state divided by its length; grows past 1 (the whole part counts
    // the passes done), also for a state that does not loop.
    float normalizedTime() const;
    // Length in seconds of the current state; 0 when there is none.
    float currentStateLength() const;

    // Adds a receiver for the events of this name (several per name run in the order added). An
    // event with no receiver is logged once per name.
    void onEvent(const std::string& name, std::function<void()> receiver);

    // Frame step (called by the engine's animation system).
    void tick(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    const AnimatorState* state(const std::string& name) const;
    void enter(const std::string& name, double seconds);
    // Sends the events of `state` in (from, to] ([from, to] with includeFrom); false when a
    // receiver changed the state or switched the animator off, which ends the frame's events.
    bool fireBetween(const AnimatorState& state, double from, double to, bool includeFrom,
                     long generation);
    bool stillRunning(long generation) const;
    void fire(const std::string& name);
    void applyPath();
    void applyMove();
    void putAtRest();

    std::vector<AnimatorState> states_;
    struct Transition {
        std::string from, trigger, to;
    };
    std::vector<Transition> transitions_;
    std::set<std::string> triggers_;
    std::map<std::string, std::vector<std::function<void()>>> receivers_;
    std::set<std::string> reportedMissing_;
    std::string current_;
    double seconds_ = 0;             // time into the current state
    bool passStartPending_ = false;  // events at the entry time still to come
    long generation_ = 0;            // bumped on every state entry
    // Where the object rests while a state moves it (local scale and position).
    bool moving_ = false;
    Vec3 restScale_;
    Vec3 restPosition_;
};

}  // namespace engine
