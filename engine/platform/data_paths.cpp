#include "engine/platform/data_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kClassName = "DataPaths";
constexpr const char* kFolderName = "drovalen";

// An unset and an empty variable mean the same: use the default.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    // A session without HOME (a service, a bare container) still has an account entry.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    Log::write(kClassName,
               "neither HOME nor the account entry names a home folder; set HOME or "
               "XDG_DATA_HOME and XDG_CONFIG_HOME. Using the temporary folder instead");
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : temporary;
}

// XDG base folders must be absolute; a relative value is ignored as the base-directory rules ask,
// otherwise the saved game would move with the working directory.
std::filesystem::path xdgFolder(const char* variable, const char* underHome) {
    std::filesystem::path value = environment(variable);
    if (!value.empty() && value.is_absolute()) return value;
    return homeFolder() / underHome;
}

std::filesystem::path ensureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::write(kClassName,
                   "cannot create the folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

}  // namespace

std::filesystem::path DataPaths::userData() {
    return ensureFolder(xdgFolder("XDG_DATA_HOME", ".local/share") / kFolderName);
}

std::filesystem::path DataPaths::userConfig() {
    return xdgFolder("XDG_CONFIG_HOME", ".config") / kFolderName;
}

std::filesystem::path DataPaths::temporary() {
    std::filesystem::path base = environment("TMPDIR");
    if (base.empty()) base = "/tmp";
    return ensureFolder(base / kFolderName);
}

std::filesystem::path DataPaths::shippedData() {
    std::string value = environment("DROVALEN_DATA");
    return value.empty() ? std::filesystem::path(DROVALEN_DATA_DIR) : std::filesystem::path(value);
}

std::filesystem::path DataPaths::defaultSettingsFile() {
    std::filesystem::path value = environment("DROVALEN_CONFIG");
    if (value.empty()) return std::filesystem::path(DROVALEN_CONFIG_DIR) / "settings.json";
    if (value.extension() == ".json") return value;
    return value / "settings.json";
}

}  // namespace engine
