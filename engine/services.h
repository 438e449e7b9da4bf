#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The world's platform services by interface type: the app installs the real ones, tests install
// fakes. A feature asks for its service with `world.services().get<Http>()`.
class Services {
public:
    template <class T>
    void provide(std::shared_ptr<T> service) {
        entries_[std::type_index(typeid(T))] = std::move(service);
    }
    template <class T>
    T* find() const {
        auto it = entries_.find(std::type_index(typeid(T)));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Throws std::logic_error naming the type when the service was never provided.
    template <class T>
    T& get() const {
        if (T* service = find<T>()) return *service;
        throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;
};

}  // namespace engine
