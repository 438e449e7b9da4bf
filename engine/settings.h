#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A settings file that does not parse; the message names the file and the position.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Game settings: the shipped defaults in config/settings.json, overridden member by member by a
// user file in $XDG_CONFIG_HOME/drovalen/settings.json.
class Settings {
public:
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
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
