/*
 * Keeps key-value entries in memory only, so they are gone with the object, and lets callers
 * inspect the map and the write total.
 */
#pragma once

#include <map>

#include "engine/key_value_store.h"

namespace engine {

// The device store for tests: a map, counting its writes.
class MemoryKeyValueStore : public KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) const override;
    void set(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) const override;
    void remove(const std::string& key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

    // Refers to the live map: later writes show through it, and it must not be used after the
    // store is gone.
    const std::map<std::string, std::string>& entries() const { return entries_; }
    int writeCount() const { return writes_; }

private:
    std::map<std::string, std::string> entries_;
    int writes_ = 0;
};

}  // namespace engine
