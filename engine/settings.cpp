#include "engine/settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '.')) parts.push_back(part);
    return parts;
}

nlohmann::json readFile(const std::filesystem::path& file) {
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
    if (!userFile.empty() && std::filesystem::is_regular_file(userFile, ec))
        values.merge_patch(readFile(userFile));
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
    return {};
}

const nlohmann::json* Settings::find(const std::string& path) const {
    const nlohmann::json* node = &values_;
    for (const auto& part : splitPath(path)) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

std::string Settings::text(const std::string& path, const std::string& fallback) const {
    const auto* v = find(path);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

long long Settings::integer(const std::string& path, long long fallback) const {
    const auto* v = find(path);
    return v && v->is_number_integer() ? v->get<long long>() : fallback;
}

double Settings::number(const std::string& path, double fallback) const {
    const auto* v = find(path);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::flag(const std::string& path, bool fallback) const {
    const auto* v = find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

bool Settings::has(const std::string& path) const {
    return find(path) != nullptr;
}

void Settings::set(const std::string& path, nlohmann::json value) {
    nlohmann::json* node = &values_;
    for (const auto& part : splitPath(path)) {
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[part];
    }
    *node = std::move(value);
}

}  // namespace engine
