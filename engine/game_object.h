#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class World;

// Position, scale and rotation of an object relative to its parent. Rotation is degrees about z.
struct Transform {
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;
};

// A node of the scene tree. Objects are made with World::createObject (or a template) and owned by
// their parent, or by the world when they are roots. Destroy requests take effect at the end of
// the frame; until then the object is inactive and its handles read as gone.
class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Handle<GameObject> handle() { return Handle<GameObject>(shared_from_this()); }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    bool activeSelf() const { return activeSelf_; }
    // True when this object and all its parents are active.
    bool activeInHierarchy() const;
    // Runs Awake/OnEnable/OnDisable on the subtree as its hierarchy state changes.
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under a new parent (null: a root), appended as the last child.
    // With keepWorldPosition the world position stays where it was.
    void setParent(GameObject* newParent, bool keepWorldPosition = false);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // The direct child with this name, or a path of names separated by '/'; null when none.
    GameObject* find(std::string_view path) const;
    GameObject* child(int index) const;
    int childCount() const { return static_cast<int>(children_.size()); }

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);
    Vec3 worldScale() const;
    // Sum of the rotations (degrees about z) from the root down to this object.
    float worldRotation() const;

    // Adds a component constructed with `args`. A behaviour on an active object wakes at once.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Sends `message` to OnMessage of every active and enabled behaviour on this object and its
    // children, depth first, each inside the world's exception boundary. Nothing when the object
    // is not active in the hierarchy. The receivers are listed before the first call, so a
    // receiver that adds or destroys objects changes who hears this message only by destroying.
    void broadcastMessage(std::string_view message);

  private:
    friend class World;
    template <class T>
    void collect(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>()) found.push_back(t);
        for (const auto& c : children_) c->collect<T>(found, includeInactive);
    }
    void attach(std::shared_ptr<Component> component);
    // Brings the hooks of this subtree in line with its current hierarchy state.
    void propagateActivation();
    void markDestroyed();

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool finalized_ = false;  // OnDestroy delivered; only the memory is left to release
    bool survivesLoad_ = false;
};

}  // namespace engine
