#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/key_value_store.h"

// A device store that writes a journal line around each change of the store beneath it, for the
// crash test: "begin <op> <key> <hash>" before the change and "end <op> <key> <hash>" once it has
// returned (op: set, remove, removeAll; hash: FNV-1a of the value in 16 hex digits, 0 for the
// others). Lines go out with one write(2) each, unbuffered, so a process killed at any point
// leaves every line it finished and at most one "begin" without its "end".
class JournaledStore : public engine::KeyValueStore {
  public:
    // Throws std::runtime_error when the journal cannot be opened for appending.
    JournaledStore(std::shared_ptr<engine::KeyValueStore> inner, const std::filesystem::path& file);
    ~JournaledStore() override;
    JournaledStore(const JournaledStore&) = delete;
    JournaledStore& operator=(const JournaledStore&) = delete;

    std::optional<std::string> get(const std::string& key) const override;
    void set(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) const override;
    void remove(const std::string& key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

    static std::string Hash(const std::string& value);

  private:
    void line(const char* phase, const char* op, const std::string& key, const std::string& hash);

    std::shared_ptr<engine::KeyValueStore> inner_;
    int fd_ = -1;
};
