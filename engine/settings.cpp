/*
 * Merges the shipped defaults and an optional user file into one JSON tree and answers lookups by
 * dotted path. Loading is strict: a file that cannot be used throws. Reading is lenient: an absent
 * value or one of the wrong type gives the caller's fallback. The typed getters share typed(),
 * which walks the tree with find().
 */
#include "engine/settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {
namespace {

// An empty path gives no parts, so find() then returns the root and set() replaces the whole tree.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '.')) parts.push_back(part);
    return parts;
}

constexpr const char* kLogName = "Settings";

nlohmann::json readFile(const std::filesystem::path& file) {
    std::error_code ec;
    // On some platforms a folder opens as a stream and fails only when read, so it is tested
    // first. With the error code a missing file does not throw here but at the open below.
    if (std::filesystem::is_directory(file, ec))
        throw SettingsError(file.string() + ": is a folder, not a settings file");
    // Binary mode leaves line ends as they are, so the byte offset in a parse error fits the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() carries nlohmann's "at line L, column C" next to the byte offset.
        throw SettingsError(file.string() + ": malformed at byte " + std::to_string(e.byte) + ": " +
                            e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double ("1e400") and whatever else the reader refuses.
        throw SettingsError(file.string() + ": unusable: " + e.what());
    }
    // A user file holding a bare value would replace every default through the merge.
    if (!parsed.is_object())
        throw SettingsError(file.string() + ": the settings must be a JSON object");
    return parsed;
}

}  // namespace

Settings Settings::load(const std::filesystem::path& defaultsFile,
                        const std::filesystem::path& userFile) {
    nlohmann::json values = readFile(defaultsFile);
    std::error_code ec;
    // A missing user file is normal and leaves the defaults alone; one that exists but is broken
    // throws from readFile().
    if (userFile.empty() || !std::filesystem::exists(userFile, ec)) return Settings(std::move(values));
    nlohmann::json user = readFile(userFile);
    // This must come before the merge, which would otherwise let the user's section override the
    // shipped one.
    if (user.erase(kShippedOnlySection) > 0)
        Log::write(kLogName, userFile.string() + ": the \"" + kShippedOnlySection +
                                 "\" section cannot be changed (the saved game depends on it); "
                                 "the shipped one is used");
    // Objects merge by member, arrays are replaced whole and a null removes the member. Defaults
    // {"a":{"x":1,"y":2}} with user {"a":{"y":3}} give x 1 and y 3.
    values.merge_patch(user);
    return Settings(std::move(values));
}

std::filesystem::path Settings::userFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is to be ignored.
    if (xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / "drovalen" / "settings.json";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".config" / "drovalen" / "settings.json";
    // load() takes the empty path as having no user file.
    return {};
}

// The result points into values_, so it must not be kept across a change of the tree.
const nlohmann::json* Settings::find(const std::string& path) const {
    const nlohmann::json* node = &values_;
    for (const auto& part : splitPath(path)) {
        // A path that goes on below a plain value or an array finds nothing.
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

// The member pointer names the type test, so one function serves all four getters. An absent
// setting returns null silently; only a present one of the wrong type is logged.
const nlohmann::json* Settings::typed(const std::string& path,
                                      bool (nlohmann::json::*isType)() const, const char* typeName,
                                      const std::string& fallback) const {
    const nlohmann::json* v = find(path);
    if (v == nullptr) return nullptr;
    if ((v->*isType)()) return v;
    // insert() reports true only for a path not yet in the set, which limits the log to one line
    // per setting.
    if (warned_->insert(path).second)
        Log::write(kLogName, "setting " + path + " is " + std::string(v->type_name()) + ", not " +
                                 typeName + "; " + fallback + " is used");
    return nullptr;
}

std::string Settings::text(const std::string& path, const std::string& fallback) const {
    const auto* v = typed(path, &nlohmann::json::is_string, "text", nlohmann::json(fallback).dump());
    return v ? v->get<std::string>() : fallback;
}

long long Settings::integer(const std::string& path, long long fallback) const {
    // A value written as 3.0 is stored as floating point and refused here, while number() takes
    // both kinds.
    const auto* v =
        typed(path, &nlohmann::json::is_number_integer, "a whole number", std::to_string(fallback));
    return v ? v->get<long long>() : fallback;
}

double Settings::number(const std::string& path, double fallback) const {
    const auto* v = typed(path, &nlohmann::json::is_number, "a number", nlohmann::json(fallback).dump());
    return v ? v->get<double>() : fallback;
}

bool Settings::flag(const std::string& path, bool fallback) const {
    const auto* v = typed(path, &nlohmann::json::is_boolean, "true or false", fallback ? "true" : "false");
    return v ? v->get<bool>() : fallback;
}

bool Settings::has(const std::string& path) const {
    return find(path) != nullptr;
}

void Settings::set(const std::string& path, nlohmann::json value) {
    nlohmann::json* node = &values_;
    for (const auto& part : splitPath(path)) {
        // A plain value in the way is replaced by an object: setting "a.b" to 1 in {"a":5} gives
        // {"a":{"b":1}}. Missing levels are created by the index below.
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[part];
    }
    *node = std::move(value);
}

}  // namespace engine
