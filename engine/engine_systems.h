#pragma once

#include <memory>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Animator;
class Collider;
class Input;
class LayoutGroup;
class ParticleEmitter;
class SkeletonFigure;
class Tween;
class World;

// The per-world home of the input, trigger, animation and layout systems. Created on first use
// (Input::of, or the first active collider, animator, tween, particle emitter, skeleton figure or
// layout group) and kept as a service of the world; creating it hooks, once:
//   BeforeUpdate     Input::processFrame (events, touch routing, back key), then triggers
//   AfterUpdate      animators, skeleton figures, tweens, particles, then layout groups
// Components add themselves while active and enabled; the lists hold handles, so an entry whose
// component is gone is skipped and dropped.
class EngineSystems {
  public:
    explicit EngineSystems(World& world);
    ~EngineSystems();
    static EngineSystems& of(World& world);
    // The world's systems when they exist (never creates them; for hooks that run at tear-down).
    static EngineSystems* find(World& world);

    Input& input() { return *input_; }

    template <class T>
    struct Registry {
        std::vector<Handle<T>> entries;
        void add(T* item);
        void remove(T* item);
        // Live entries (stale ones dropped), as a copy safe against changes during the walk.
        std::vector<T*> live();
    };
    Registry<Collider> colliders;
    Registry<Animator> animators;
    Registry<SkeletonFigure> skeletons;
    Registry<Tween> tweens;
    Registry<ParticleEmitter> particles;
    Registry<LayoutGroup> layouts;

  private:
    void beforeUpdate();
    void afterUpdate();
    void evaluateTriggers();

    World& world_;
    std::shared_ptr<Input> input_;
    struct Contacts;
    std::unique_ptr<Contacts> contacts_;
};

}  // namespace engine
