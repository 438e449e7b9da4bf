/*
 * Answers the store's calls from an ordered map and counts the calls to set.
 */
#include "engine/memory_key_value_store.h"

namespace engine {

std::optional<std::string> MemoryKeyValueStore::get(const std::string& key) const {
    auto it = entries_.find(key);
    // A missing key gives nullopt, which differs from a key stored with an empty value.
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void MemoryKeyValueStore::set(const std::string& key, const std::string& value) {
    entries_[key] = value;
    // Counts calls, not changes: setting the same value again adds one, while removals add
    // nothing.
    ++writes_;
}

bool MemoryKeyValueStore::has(const std::string& key) const {
    return entries_.count(key) != 0;
}

void MemoryKeyValueStore::remove(const std::string& key) {
    entries_.erase(key);
}

void MemoryKeyValueStore::removeAll() {
    entries_.clear();
}

std::vector<std::string> MemoryKeyValueStore::keys() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
}

}  // namespace engine
