#pragma once

#include <memory>
#include <string>

#include "engine/handle.h"

namespace engine {

class GameObject;
class World;

// Something attached to a scene object. Components are owned by their object and created with
// GameObject::addComponent.
class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    bool isDestroyed() const;
    // The class name used in logs and the exception boundary (demangled type name by default).
    virtual std::string className() const;

    template <class T>
    Handle<T> handleAs() {
        return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
};

template <class T>
Handle<T> handleOf(T* component) {
    return component ? component->template handleAs<T>() : Handle<T>();
}

}  // namespace engine
