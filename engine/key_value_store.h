#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The plain device store under everything the game persists. A completed set is durable.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
    virtual bool has(const std::string& key) const = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void removeAll() = 0;
    // The names of every entry, in no particular order.
    virtual std::vector<std::string> keys() const = 0;
};

}  // namespace engine
