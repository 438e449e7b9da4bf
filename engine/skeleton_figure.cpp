/*
 * Plays one named animation at a time by counting scaled time against its duration. A figure is
 * registered with its world's skeleton system from OnEnable to OnDisable. One tick can finish
 * several passes, and onComplete may switch the animation in between.
 */
#include "engine/skeleton_figure.h"

#include "engine/engine_systems.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
// Bounds the work of one tick when a looping duration is tiny.
constexpr int maxPassesPerFrame = 100;
}

void SkeletonFigure::OnEnable() {
    EngineSystems::of(world()).skeletons.add(this);
}

void SkeletonFigure::OnDisable() {
    if (auto* systems = EngineSystems::find(world())) systems->skeletons.remove(this);
}

void SkeletonFigure::addAnimation(const std::string& name, float duration) {
    durations_[name] = duration;
}

bool SkeletonFigure::play(const std::string& name, bool loop) {
    if (!hasAnimation(name)) {
        Log::write("SkeletonFigure", "animation not found: " + name);
        return false;
    }
    current_ = name;
    loop_ = loop;
    complete_ = false;
    time_ = 0;
    return true;
}

void SkeletonFigure::tick(float deltaSeconds) {
    if (current_.empty() || complete_) return;
    const float duration = durations_[current_];
    time_ += deltaSeconds * timeScale;
    for (int pass = 0; pass < maxPassesPerFrame && time_ >= duration; ++pass) {
        // A copy, because the callback may change current_ through play().
        const std::string finished = current_;
        if (loop_ && duration > 0) {
            // The excess carries over: 1.2 seconds at duration 0.5 make two passes and leave 0.2.
            time_ -= duration;
        } else {
            // A looping animation of zero duration also ends here, after one pass.
            time_ = duration;
            complete_ = true;
        }
        if (onComplete) world().guard(className(), [&] { onComplete(finished); });
        // The callback may have started another animation; it runs from its own beginning.
        if (complete_ || current_ != finished || time_ == 0) break;
    }
}

}  // namespace engine
