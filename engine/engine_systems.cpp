/*
 * Drives the per-frame work of one world: input and trigger contacts before the update, then
 * animation, tweens, particles and layout after it. The systems are built on first request and
 * kept among the world's services. Items sit in registries of handles, whose dead entries are
 * dropped when the registry is read. Each trigger evaluation compares its pairs with those of the
 * one before to tell an enter from a stay.
 */
#include "engine/engine_systems.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/collider.h"
#include "engine/handler_delivery.h"
#include "engine/input.h"
#include "engine/layout_group.h"
#include "engine/particle_emitter.h"
#include "engine/skeleton_figure.h"
#include "engine/trigger_handler.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace engine {

// The pairs found by the latest evaluation, kept for the next one to compare against.
struct EngineSystems::Contacts {
    std::set<std::pair<long, long>> current;  // collider ids, smaller first
};

namespace {

// Taken once per evaluation, so that the pair loop need not recompute shapes or search components
// for each pair.
struct TriggerCandidate {
    Collider* collider;
    ColliderShape shape;
    bool hears;  // the object has a trigger handler that is active and enabled
};

// A handler that is not a Behaviour has no enabled state to ask, so it counts as listening.
bool hearsTriggers(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!dynamic_cast<TriggerHandler*>(component.get())) continue;
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (!behaviour || behaviour->isActiveAndEnabled()) return true;
    }
    return false;
}

int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* at = object.parent(); at; at = at->parent()) ++depth;
    return depth;
}

}  // namespace

// Null and already registered items are ignored, so an item added twice is still ticked once per
// frame.
template <class T>
void EngineSystems::Registry<T>::add(T* item) {
    if (!item) return;
    for (const auto& entry : entries)
        if (entry.get() == item) return;
    entries.push_back(handleOf(item));
}

// Sweeps out dead entries along with the item; removing one that is not registered is harmless to
// the rest.
template <class T>
void EngineSystems::Registry<T>::remove(T* item) {
    std::erase_if(entries, [item](const Handle<T>& entry) {
        T* live = entry.get();
        return live == nullptr || live == item;
    });
}

// Returns a separate list, so items that register or leave during a tick do not disturb the
// caller's loop. The raw pointers do not keep their items alive.
template <class T>
std::vector<T*> EngineSystems::Registry<T>::live() {
    std::erase_if(entries, [](const Handle<T>& entry) { return !entry.alive(); });
    std::vector<T*> items;
    items.reserve(entries.size());
    for (const auto& entry : entries) items.push_back(entry.get());
    return items;
}

// The member definitions above are visible only in this file, so a new registry type needs its own
// line here.
template struct EngineSystems::Registry<Collider>;
template struct EngineSystems::Registry<Animator>;
template struct EngineSystems::Registry<SkeletonFigure>;
template struct EngineSystems::Registry<Tween>;
template struct EngineSystems::Registry<ParticleEmitter>;
template struct EngineSystems::Registry<LayoutGroup>;

EngineSystems::EngineSystems(World& world)
    : world_(world),
      input_(std::make_shared<Input>(world)),
      contacts_(std::make_unique<Contacts>()) {}

// Defined where Contacts is complete, as deleting it through a unique_ptr requires.
EngineSystems::~EngineSystems() = default;

EngineSystems* EngineSystems::find(World& world) {
    return world.services().find<EngineSystems>();
}

// The first call for a world publishes the services and hooks both frame phases; later calls find
// the same object, so the hooks are added once.
EngineSystems& EngineSystems::of(World& world) {
    if (auto* systems = find(world)) return *systems;
    auto systems = std::make_shared<EngineSystems>(world);
    EngineSystems* raw = systems.get();
    world.services().provide<EngineSystems>(systems);
    // Code that asks the world for Input gets the very instance that processFrame advances.
    world.services().provide<Input>(raw->input_);
    // The world owns both the service and the systems, so the pointer outlives every call.
    world.addFrameSystem(FramePhase::BeforeUpdate, [raw] { raw->beforeUpdate(); });
    world.addFrameSystem(FramePhase::AfterUpdate, [raw] { raw->afterUpdate(); });
    return *raw;
}

// Input goes first, so whatever its handling moves is tested for contacts at its new place in the
// same frame.
void EngineSystems::beforeUpdate() {
    input_->processFrame();
    evaluateTriggers();
}

// Tests each pair of active colliders once, so the cost grows with the square of their number: 10
// colliders make 45 pairs.
void EngineSystems::evaluateTriggers() {
    std::vector<TriggerCandidate> candidates;
    for (Collider* collider : colliders.live())
        if (collider->isActive())
            candidates.push_back(
                {collider, collider->worldShape(), hearsTriggers(collider->gameObject())});

    struct Contact {
        Handle<Collider> a, b;
        bool entered;
    };
    std::vector<Contact> contacts;
    std::set<std::pair<long, long>> now;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const TriggerCandidate& a = candidates[i];
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const TriggerCandidate& b = candidates[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            // An unheard pair is not recorded either, so a handler enabled in the middle of an
            // overlap gets an enter first, not a stay.
            if (!a.hears && !b.hears) continue;
            if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
            if (!a.shape.overlaps(b.shape)) continue;
            const long idA = a.collider->id(), idB = b.collider->id();
            // Ids 7 and 3 give (3, 7) in either order, so a change in registry order does not make
            // an old contact look new.
            const std::pair<long, long> key{std::min(idA, idB), std::max(idA, idB)};
            now.insert(key);
            contacts.push_back(
                {handleOf(a.collider), handleOf(b.collider), contacts_->current.count(key) == 0});
        }
    }
    // A pair that has ended simply drops out, with no call to its handlers, and counts as entered
    // if it comes back.
    contacts_->current = std::move(now);

    // Delivered after the whole evaluation, so that handlers moving objects change the next
    // frame's contacts, not this one's.
    for (const auto& contact : contacts) {
        // Tells both sides. The handles are read again for each, since handlers that already ran
        // may have destroyed either collider.
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? contact.a : contact.b).get();
            Collider* other = (side == 0 ? contact.b : contact.a).get();
            if (!self || !other) break;
            deliverToHandlers<TriggerHandler>(world_, self->gameObject(),
                                              [&](TriggerHandler& handler) {
                                                  if (contact.entered)
                                                      handler.OnTriggerEnter(*other);
                                                  else
                                                      handler.OnTriggerStay(*other);
                                              });
        }
    }
}

// Tweens get both scaled and unscaled time, the other ticked items scaled time only. Activity is
// checked right before each tick, so an item disabled by an earlier one is skipped. Layout comes
// last, to work on what this frame's ticks have changed.
void EngineSystems::afterUpdate() {
    const float delta = static_cast<float>(world_.time().deltaTime);
    const float unscaled = static_cast<float>(world_.time().unscaledDeltaTime);
    for (Animator* animator : animators.live())
        if (animator->isActiveAndEnabled()) animator->tick(delta);
    for (SkeletonFigure* figure : skeletons.live())
        if (figure->isActiveAndEnabled()) figure->tick(delta);
    for (Tween* tween : tweens.live())
        if (tween->isActiveAndEnabled()) tween->tick(delta, unscaled);
    for (ParticleEmitter* emitter : particles.live())
        if (emitter->isActiveAndEnabled()) emitter->tick(delta);

    // Inner groups first: an outer group places them by the size they fit themselves to.
    std::vector<LayoutGroup*> groups = layouts.live();
    std::vector<std::pair<int, LayoutGroup*>> byDepth;
    byDepth.reserve(groups.size());
    // Depths are worked out once here, not by walking the ancestors in each comparison.
    for (LayoutGroup* group : groups) byDepth.emplace_back(depthOf(group->gameObject()), group);
    // Depths 1, 3, 2 run as 3, 2, 1; the stable sort keeps registry order among groups of equal
    // depth.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, group] : byDepth)
        if (group->isActiveAndEnabled()) group->layoutNow();
}

}  // namespace engine
