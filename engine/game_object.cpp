/*
 * Keeps the scene tree consistent: ownership, parent links, and the active state that decides when
 * behaviour hooks run. setActive and setParent compare activeInHierarchy before and after the
 * change and call propagateActivation only when it differs. World coordinates are not stored but
 * worked out from the chain of parents on each call, so moving a parent needs no update pass over
 * its children.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <numbers>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world_(&world) {}

// Components and children are shared, so a copy held elsewhere can outlive this object. Clearing
// their back pointers keeps them from pointing at freed memory.
GameObject::~GameObject() {
    for (auto& component : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
            world_->unregisterBehaviour(b);
            b->destroyRoutines();
        }
        component->owner_ = nullptr;
    }
    for (auto& child : children_) child->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (!o->activeSelf_ || o->destroyed_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so the new
    // flag is stored but no hook runs.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (was != activeInHierarchy()) propagateActivation();
}

void GameObject::propagateActivation() {
    // Snapshots: hooks may add components or children (those wake on their own) or reparent.
    auto components = components_;
    for (auto& c : components) {
        // Skips a component that an earlier hook took off this object; the snapshot still keeps
        // its memory alive.
        if (c->owner_ != this) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->syncState();
    }
    auto children = children_;
    for (auto& child : children) {
        // A child switched off by itself does not change with its parent.
        if (child->parent_ == this && child->activeSelf_) child->propagateActivation();
    }
}

// Flags the whole subtree, inactive children included. From here activeInHierarchy is false and
// handles read null, but no hook runs in this call.
void GameObject::markDestroyed() {
    destroyed_ = true;
    for (auto& child : children_) child->markDestroyed();
}

// The owner is set before the behaviour is registered and woken, so its hooks can already reach
// the object.
void GameObject::attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        world_->registerBehaviour(b);
        // While wakes are held, the object is queued by handle, so one destroyed in the meantime
        // reads as gone.
        if (world_->wakeHolds_ > 0)
            world_->heldWakes_.push_back(handle());
        else
            b->syncState();
    }
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;  // same parent: the sibling order stays
    // Meeting this object on the way up would mean a cycle, and the loops over parent_ would never
    // end.
    for (GameObject* p = newParent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Log::write("GameObject", "setParent refused: '" + name +
                                         "' cannot become a child of its own subtree");
            return;
        }
    }
    if (newParent != nullptr && &newParent->world() != world_) {
        Log::write("GameObject",
                   "setParent refused: '" + name + "' and its new parent live in different worlds");
        return;
    }
    // State and position must be read while the old parent link still stands.
    const bool was = activeInHierarchy();
    const Vec3 position = worldPosition();
    // This pointer keeps the object alive while it is between the two lists.
    std::shared_ptr<GameObject> self = world_->detach(this);
    if (newParent != nullptr) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        // Moved under a dying parent: it goes with it.
        if (newParent->destroyed_ && !destroyed_) markDestroyed();
    } else {
        world_->adoptRoot(std::move(self));
    }
    // Restores the position only; rotation and scale follow the new parents. It comes before the
    // hooks so that they see the final place.
    if (keepWorldPosition) setWorldPosition(position);
    if (was != activeInHierarchy()) propagateActivation();
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : world_->roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ != nullptr ? parent_->children_ : world_->roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == this; });
    if (it == list.end()) return;
    std::shared_ptr<GameObject> self = *it;
    list.erase(it);
    // The index counts in the list without this object. In A B C, moving A to 1 gives B A C, and
    // moving it to 9 clamps to 2 and gives B C A.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, std::move(self));
}

// Takes the first live match at each level and does not go back: with two children named "a",
// "a/b" fails if only the second has a "b". Inactive children are found too.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" means "a/b".
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& c : node->children_) {
            if (!c->destroyed_ && c->name == part) {
                next = c.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        node = next;
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

// Unlike find, this also returns a child already marked as destroyed.
GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// The sum is not wrapped: 200 degrees under 200 gives 400.
float GameObject::worldRotation() const {
    float r = transform.localRotation;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_)
        r += p->transform.localRotation;
    return r;
}

Vec3 GameObject::worldScale() const {
    Vec3 s = transform.localScale;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        s.x *= p->transform.localScale.x;
        s.y *= p->transform.localScale.y;
        s.z *= p->transform.localScale.z;
    }
    return s;
}

// Scales the local offset by the parent, rotates it, then adds the parent's position. Local (1, 0)
// under a parent at (10, 0) with scale 2 and rotation 90 lands on (10, 2).
Vec3 GameObject::worldPosition() const {
    if (parent_ == nullptr) return transform.localPosition;
    const Vec3 origin = parent_->worldPosition();
    const Vec3 scale = parent_->worldScale();
    const float rad = parent_->worldRotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec3& l = transform.localPosition;
    const float x = l.x * scale.x, y = l.y * scale.y;
    return {origin.x + c * x - s * y, origin.y + s * x + c * y, origin.z + l.z * scale.z};
}

// Undoes worldPosition in reverse order: subtract the parent's position, rotate back, then divide
// by the scale.
void GameObject::setWorldPosition(Vec3 position) {
    if (parent_ == nullptr) {
        transform.localPosition = position;
        return;
    }
    const Vec3 d = position - parent_->worldPosition();
    const Vec3 scale = parent_->worldScale();
    const float rad = -parent_->worldRotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float x = c * d.x - s * d.y, y = s * d.x + c * d.y;
    // A zero scale collapses the axis: any local value lands on the same point, keep zero.
    auto divide = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    transform.localPosition = {divide(x, scale.x), divide(y, scale.y), divide(d.z, scale.z)};
}

}  // namespace engine

namespace engine {

void GameObject::broadcastMessage(std::string_view message) {
    std::vector<Handle<Behaviour>> receivers;
    for (Behaviour* b : getComponentsInChildren<Behaviour>())
        if (b->isActiveAndEnabled()) receivers.push_back(b->handleAs<Behaviour>());
    // Copied because the view may refer to text that a receiver changes or frees.
    const std::string text(message);
    for (const auto& receiver : receivers) {
        Behaviour* b = receiver.get();
        // Checked again because an earlier receiver may have destroyed or disabled this one.
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        world().callHook(*b, [&] { b->OnMessage(text); });
    }
}

}  // namespace engine
