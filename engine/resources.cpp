/*
 * Looks a text up in order in the in-memory overrides, under the path with .json added, and under
 * the path as given. The path check runs before all three, so a text put under a rejected path is
 * never returned. Callers get the same nullopt for a rejected path and a missing file.
 */
#include "engine/resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Resource paths stay inside the data folder: no absolute paths and no ".." steps.
bool acceptable(const std::string& path) {
    if (path.empty()) return false;
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_path()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload makes a missing file a plain false instead of an exception.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::string> Resources::loadText(const std::string& path) const {
    if (!acceptable(path)) return std::nullopt;
    if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
    if (auto text = readFile(root_ / (path + ".json"))) return text;
    return readFile(root_ / path);
}

}  // namespace engine
