/*
 * Runs timed states frame by frame: tick takes at most one transition, advances the clock, sends
 * the events passed and then places the object. State changes go through enter, which restores a
 * moved object, resets the clock and bumps generation_. Since a receiver may call back into the
 * animator, tick remembers the generation and drops the rest of its work once stillRunning says it
 * no longer matches. Path and move are computed from the state's clock, not added up from frame to
 * frame.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_systems.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
// A frame longer than this many passes of a looping state sends each event at most this often.
constexpr int maxPassesPerFrame = 100;
}  // namespace

void Animator::OnEnable() {
    EngineSystems::of(world()).animators.add(this);
}

void Animator::OnDisable() {
    if (auto* systems = EngineSystems::find(world())) systems->animators.remove(this);
    // Coming back, the animator starts over from its default state with no triggers set.
    triggers_.clear();
    if (!states_.empty()) enter(states_.front().name, 0);
    // Needed when there are no states and enter was skipped; after enter it does nothing, as
    // moving_ is already false.
    putAtRest();
}

void Animator::addState(AnimatorState state) {
    // fireBetween stops at the first event beyond the state's length, so it relies on this order.
    // Events with equal times keep the order they were given in.
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    auto existing = std::find_if(states_.begin(), states_.end(),
                                 [&](const AnimatorState& s) { return s.name == state.name; });
    // Copied because state is moved from before the name is used again.
    const std::string name = state.name;
    if (existing != states_.end())
        *existing = std::move(state);
    else
        states_.push_back(std::move(state));
    // Replacing the current state does not restart it; its clock runs on with the new data.
    if (current_.empty()) enter(name, 0);
}

bool Animator::hasState(const std::string& name) const {
    return state(name) != nullptr;
}

void Animator::addTransition(const std::string& from, const std::string& trigger,
                             const std::string& to) {
    // Order counts: tick takes the first transition that matches.
    transitions_.push_back({from, trigger, to});
}

const AnimatorState* Animator::state(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// The object goes back to rest before the state changes, so the next move measures from the
// unshifted pose. The generation grows even when the same state is entered again, which is how a
// running tick notices a restart.
void Animator::enter(const std::string& name, double seconds) {
    putAtRest();
    current_ = name;
    seconds_ = std::max(0.0, seconds);
    // Events exactly at the entry time are sent by the next tick, not from here.
    passStartPending_ = true;
    ++generation_;
}

void Animator::Play(const std::string& name, float normalizedTime) {
    const AnimatorState* s = state(name);
    if (!s) {
        Log::write("Animator", "state could not be found: " + name + " on " + gameObject().name);
        return;
    }
    const float time = std::isnan(normalizedTime) ? 0 : normalizedTime;
    // A normalizedTime of 1.5 on a 2 s state enters at 3 s; a looping state is then halfway
    // through its second pass.
    enter(name, static_cast<double>(time) * s->length);
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state(current_);
    if (!s) return 0;
    // A state without length counts as finished, which also avoids dividing by zero.
    if (s->length <= 0) return 1;
    return static_cast<float>(seconds_ / s->length);
}

float Animator::currentStateLength() const {
    const AnimatorState* s = state(current_);
    return s ? s->length : 0;
}

void Animator::onEvent(const std::string& name, std::function<void()> receiver) {
    receivers_[name].push_back(std::move(receiver));
}

void Animator::fire(const std::string& name) {
    auto found = receivers_.find(name);
    if (found == receivers_.end() || found->second.empty()) {
        // insert reports true only for a name not seen before, which limits the log to one line
        // per name.
        if (reportedMissing_.insert(name).second)
            Log::write("Animator", "AnimationEvent '" + name + "' on " + gameObject().name +
                                       " has no receiver");
        return;
    }
    const auto receivers = found->second;  // a receiver may add receivers
    for (const auto& receiver : receivers) world().guard("Animator", [&] { receiver(); });
}

bool Animator::stillRunning(long generation) const {
    return generation == generation_ && !isDestroyed() && isActiveAndEnabled();
}

bool Animator::fireBetween(const AnimatorState& s, double from, double to, bool includeFrom,
                           long generation) {
    for (const auto& event : s.events) {
        if (event.time > s.length) break;
        // Leaving out the start keeps an event on a frame boundary from being sent twice: with
        // frames 0 to 0.5 and 0.5 to 1, an event at 0.5 belongs to the first.
        const bool reached = includeFrom ? event.time >= from : event.time > from;
        if (!reached || event.time > to) continue;
        fire(event.name);
        if (!stillRunning(generation)) return false;
    }
    return true;
}

void Animator::tick(float deltaSeconds) {
    if (current_.empty()) return;
    for (const auto& t : transitions_) {
        // A trigger whose target state does not exist is not consumed and stays set.
        if ((t.from.empty() || t.from == current_) && triggers_.count(t.trigger) &&
            hasState(t.to)) {
            triggers_.erase(t.trigger);
            enter(t.to, 0);
            break;
        }
    }
    const AnimatorState* s = state(current_);
    if (!s) return;
    // Taken after the transition, so only a change made by a receiver ends this frame early.
    const long generation = generation_;
    const bool includeFrom = passStartPending_;
    // Cleared before any event is sent, because a receiver that calls Play sets it again for the
    // new state.
    passStartPending_ = false;
    const double from = seconds_;
    // Negative speed holds the clock still; states do not run backwards.
    const double to = from + std::max(0.0, static_cast<double>(deltaSeconds) * speed);
    seconds_ = to;
    const double length = s->length;

    if (!s->loop || length <= 0) {
        if (!fireBetween(*s, from, to, includeFrom, generation)) return;
    } else {
        // One segment per pass the frame touches; each new pass sends its events from time 0.
        // The pass index is kept as a whole number so that rounding never replays a pass.
        double pass = std::floor(from / length + 1e-9);
        // Length 2, from 3.5 to 6.5: pass 1 sends (1.5, 2], pass 2 sends [0, 2] and pass 3 sends
        // [0, 0.5].
        double segmentStart = from - pass * length;
        bool inclusive = includeFrom;
        for (int passes = 0; passes < maxPassesPerFrame; ++passes) {
            const double passBase = pass * length;
            const double segmentEnd = std::min(to - passBase, length);
            // The small tolerance in the pass index can make the start slightly negative, hence
            // the lower bound of 0.
            if (!fireBetween(*s, std::max(0.0, segmentStart), segmentEnd, inclusive, generation))
                return;
            if (to < passBase + length) break;
            pass += 1;
            segmentStart = 0;
            inclusive = true;
            // The frame ended exactly on a pass boundary. Events at 0 of the new pass go out now,
            // since the next tick starts there with its start excluded.
            if (to <= pass * length) {
                fireBetween(*s, 0, 0, true, generation);
                break;
            }
        }
    }
    // Also covers the boundary call above, whose result is not checked. A state entered by a
    // receiver is first placed by the next tick.
    if (!stillRunning(generation)) return;
    applyPath();
    applyMove();
}

void Animator::applyPath() {
    const AnimatorState* s = state(current_);
    if (!s || s->path.empty()) return;
    // Stays 1 for a state without length, which puts the object at the path's end.
    double fraction = 1;
    if (s->length > 0)
        fraction = s->loop ? std::fmod(seconds_, s->length) / s->length
                           : std::min(1.0, seconds_ / s->length);
    gameObject().setWorldPosition(s->path.pointAt(static_cast<float>(fraction)));
}

}  // namespace engine

namespace engine {

void Animator::applyMove() {
    const AnimatorState* s = state(current_);
    if (!s || !s->moves()) return;
    const bool over = !s->loop && seconds_ >= s->length;
    if (over || s->length <= 0) return putAtRest();
    // The rest pose is captured on the first moved frame of a state; later frames apply scale and
    // offset to it, so they do not pile up.
    if (!moving_) {
        moving_ = true;
        restScale_ = gameObject().transform.localScale;
        restPosition_ = gameObject().transform.localPosition;
    }
    const float t = static_cast<float>(s->loop ? std::fmod(seconds_, s->length) : seconds_);
    Transform& transform = gameObject().transform;
    // An empty curve evaluates to 0, which would collapse the object, so a missing scale means
    // factor 1. For the offsets 0 is already neutral.
    const float factor = s->scale.empty() ? 1 : s->scale.at(t);
    transform.localScale = {restScale_.x * factor, restScale_.y * factor, restScale_.z};
    transform.localPosition = {restPosition_.x + s->offsetX.at(t),
                               restPosition_.y + s->offsetY.at(t), restPosition_.z};
}

void Animator::putAtRest() {
    // Without a captured pose there is nothing to restore, so repeated calls are harmless.
    if (!moving_) return;
    moving_ = false;
    if (isDestroyed()) return;
    gameObject().transform.localScale = restScale_;
    gameObject().transform.localPosition = restPosition_;
}

}  // namespace engine
