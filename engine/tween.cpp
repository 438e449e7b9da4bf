/*
 * Runs timed changes as components of the objects they change. A helper takes a free or new Tween
 * on the target, captures the start value at that moment in a step function, and start() arms it.
 * OnEnable adds the tween to the world's EngineSystems and OnDisable takes it out; tick() then
 * feeds eased progress to the step until the time is up and finish() runs the callback. Ease, time
 * scale and callback are set after the helper returns, since acquire() resets them on reuse.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/engine_systems.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace engine {

namespace {
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

void Tween::OnEnable() {
    EngineSystems::of(world()).tweens.add(this);
}

void Tween::OnDisable() {
    if (auto* systems = EngineSystems::find(world())) systems->tweens.remove(this);
}

Tween& Tween::acquire(GameObject& target) {
    for (auto* tween : target.getComponents<Tween>()) {
        // A running tween is left alone, so two moves started on one object run side by side and
        // both write its position.
        if (!tween->running_ && tween->enabled() && !tween->isDestroyed()) {
            tween->ease_ = Ease::Linear;
            tween->ignoreTimeScale_ = false;
            tween->onComplete_ = nullptr;
            return *tween;
        }
    }
    return *target.addComponent<Tween>();
}

void Tween::start(float duration, std::function<void(float)> step) {
    step_ = std::move(step);
    // A negative duration becomes 0, which the first tick treats as done.
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    running_ = true;
    ++run_;
}

Tween& Tween::value(GameObject& target, float from, float to, float duration,
                    std::function<void(float)> apply) {
    Tween& tween = acquire(target);
    tween.start(duration, [from, to, apply = std::move(apply)](float p) {
        if (apply) apply(from + (to - from) * p);
    });
    return tween;
}

Tween& Tween::move(GameObject& target, Vec3 to, float duration) {
    Tween& tween = acquire(target);
    if (auto* rect = target.getComponent<RectTransform>()) {
        const Vec2 from = rect->anchoredPosition;
        tween.start(duration, [rect, from, to](float p) {
            rect->anchoredPosition = {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
        });
    } else {
        const Vec3 from = target.transform.localPosition;
        GameObject* object = &target;
        tween.start(duration, [object, from, to](float p) {
            object->transform.localPosition = lerp(from, to, p);
        });
    }
    return tween;
}

Tween& Tween::scale(GameObject& target, Vec3 to, float duration) {
    Tween& tween = acquire(target);
    const Vec3 from = target.transform.localScale;
    GameObject* object = &target;
    tween.start(duration,
                [object, from, to](float p) { object->transform.localScale = lerp(from, to, p); });
    return tween;
}

Tween& Tween::color(GameObject& target, Color to, float duration) {
    Tween& tween = acquire(target);
    if (auto* sprite = target.getComponent<SpriteRenderer>()) {
        const Color from = sprite->color;
        tween.start(duration, [sprite, from, to](float p) { sprite->color = lerp(from, to, p); });
    } else if (auto* graphic = target.getComponent<Graphic>()) {
        const Color from = graphic->color;
        tween.start(duration, [graphic, from, to](float p) { graphic->color = lerp(from, to, p); });
    } else {
        // With nothing to tint, an empty step still lets the time run, so the completion callback
        // comes after the full duration.
        tween.start(duration, [](float) {});
    }
    return tween;
}

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::kill() {
    running_ = false;
    onComplete_ = nullptr;
}

void Tween::complete() {
    if (!running_) return;
    elapsed_ = duration_;
    // The step may call back into this tween: a kill clears running_, a restart replaces step_ and
    // raises run_. The copy keeps the running function alive, and the saved number stops the old
    // run from finishing the new one.
    const long run = run_;
    const auto step = step_;
    world().guard(className(), [&] { step(1); });
    if (running_ && run == run_) finish();
}

void Tween::finish() {
    running_ = false;
    // The callback is moved out before it is called, because it may start a tween on the same
    // object that reuses this one and sets a callback of its own.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) world().guard(className(), [&] { callback(); });
}

void Tween::tick(float scaledDelta, float unscaledDelta) {
    if (!running_) return;
    elapsed_ += ignoreTimeScale_ ? unscaledDelta : scaledDelta;
    // A duration of 0 counts as done, so the division below never sees it. With duration 2 and
    // elapsed 0.5 the easing gets 0.25.
    const bool done = duration_ <= 0 || elapsed_ >= duration_;
    // The last step lands exactly on the end value, whatever the easing does on the way.
    const float progress = done ? 1 : ease(ease_, elapsed_ / duration_);
    const long run = run_;
    const auto step = step_;
    world().guard(className(), [&] { step(progress); });
    if (done && running_ && run == run_) finish();
}

}  // namespace engine
