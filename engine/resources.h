#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Text resources by path under the data folder ("Jsons/REPO_cars" reads data/Jsons/REPO_cars.json
// or, failing that, the file of that exact name). Tests can put texts in memory that win.
class Resources {
public:
    explicit Resources(std::filesystem::path root = {}) : root_(std::move(root)) {}

    std::optional<std::string> loadText(const std::string& path) const;
    void putText(const std::string& path, std::string text) { overrides_[path] = std::move(text); }
    void removeText(const std::string& path) { overrides_.erase(path); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> overrides_;
};

}  // namespace engine
