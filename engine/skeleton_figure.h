#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/behaviour.h"

namespace engine {

// A character made of named animations of fixed durations (the renderer picks the pictures by
// the current animation's name). Advanced once a frame after Update by scaled game time times
// timeScale; onComplete hears the animation's name at the end of every pass (each loop of a
// looping one; a one-shot animation then holds its last frame).
class SkeletonFigure : public Behaviour {
  public:
    float timeScale = 1;
    std::function<void(const std::string&)> onComplete;

    void addAnimation(const std::string& name, float duration);
    bool hasAnimation(const std::string& name) const { return durations_.count(name) > 0; }
    // Starts `name` from its beginning; an unknown name is logged and changes nothing (false).
    bool play(const std::string& name, bool loop);

    const std::string& currentAnimation() const { return current_; }
    bool looping() const { return loop_; }
    bool isComplete() const { return complete_; }
    float time() const { return time_; }

    // Frame step (called by the engine's animation system).
    void tick(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::map<std::string, float> durations_;
    std::string current_;
    bool loop_ = false;
    bool complete_ = false;
    float time_ = 0;
};

}  // namespace engine
