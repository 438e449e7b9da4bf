#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/easing.h"
#include "engine/math.h"

namespace engine {

// A timed change of one value, as a component of the object it changes. Once a frame after
// Update it advances by the frame's game delta (real delta with ignoreTimeScale), applies the
// eased value, and at the end applies the final value exactly and runs the completion callback
// (inside the world's exception boundary). A tween pauses while its object is inactive and ends
// with it. The helpers start a tween on `target`, reusing one of its finished tweens, so a kept
// pointer may later name a newer run.
class Tween : public Behaviour {
  public:
    // Calls `apply` with values from `from` to `to`.
    static Tween& value(GameObject& target, float from, float to, float duration,
                        std::function<void(float)> apply);
    // Moves the anchoredPosition of the target's RectTransform (x, y), else its local position.
    static Tween& move(GameObject& target, Vec3 to, float duration);
    // Scales transform.localScale.
    static Tween& scale(GameObject& target, Vec3 to, float duration);
    // Tints the target's SpriteRenderer, else its Graphic (Image, Text); nothing without either.
    static Tween& color(GameObject& target, Color to, float duration);

    Tween& setEase(Ease ease);
    Tween& setIgnoreTimeScale(bool ignore);
    Tween& onComplete(std::function<void()> callback);

    bool isRunning() const { return running_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    // Stops where it is, without the completion callback.
    void kill();
    // Jumps to the end: the final value and the completion callback.
    void complete();

    // Frame step (called by the engine's animation system).
    void tick(float scaledDelta, float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

  private:
    static Tween& acquire(GameObject& target);
    void start(float duration, std::function<void(float)> step);
    void finish();

    std::function<void(float)> step_;  // progress 0..1 after easing (may overshoot)
    std::function<void()> onComplete_;
    Ease ease_ = Ease::Linear;
    bool ignoreTimeScale_ = false;
    bool running_ = false;
    float duration_ = 0;
    float elapsed_ = 0;
    long run_ = 0;  // bumped by every start, so a callback that restarts the tween is noticed
};

}  // namespace engine
