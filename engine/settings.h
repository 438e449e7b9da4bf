#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A settings file that cannot be used (unreadable, a folder, not JSON, a number out of range, not
// an object); the message is one line that names the file and, for bad JSON, the position.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Game settings: the shipped defaults in config/settings.json, overridden member by member by a
// user file in $XDG_CONFIG_HOME/drovalen/settings.json. The user file may not touch the store's
// section: a changed pair would make the saved game unreadable, so its "store" is refused (one
// log line) and the shipped one holds.
//
// A value read with the wrong type (a text where a number belongs) gives the fallback and is
// logged once per setting with its name and the value used. Read on the main thread.
class Settings {
public:
    static constexpr const char* kShippedOnlySection = "store";

    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    // Reads the defaults and, when present, the user file. Throws SettingsError.
    static Settings load(const std::filesystem::path& defaultsFile,
                         const std::filesystem::path& userFile);
    static std::filesystem::path userFile();

    // Value at a dotted path ("time.server"), or the fallback when absent or of another type.
    std::string text(const std::string& path, const std::string& fallback = "") const;
    long long integer(const std::string& path, long long fallback = 0) const;
    double number(const std::string& path, double fallback = 0) const;
    bool flag(const std::string& path, bool fallback = false) const;
    bool has(const std::string& path) const;

    // Sets a value at a dotted path (tests and the shell use it).
    void set(const std::string& path, nlohmann::json value);
    const nlohmann::json& values() const { return values_; }

private:
    const nlohmann::json* find(const std::string& path) const;
    // The value at `path` when it has the wanted type; otherwise none, logged once when present.
    const nlohmann::json* typed(const std::string& path, bool (nlohmann::json::*isType)() const,
                                const char* typeName, const std::string& fallback) const;
    nlohmann::json values_ = nlohmann::json::object();
    // Settings already logged for a wrong type; copies share it.
    std::shared_ptr<std::set<std::string>> warned_ = std::make_shared<std::set<std::string>>();
};

}  // namespace engine
