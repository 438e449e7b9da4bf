/*
 * Runs DataPaths queries under a table of environments and compares the path each one returns and,
 * where the row asks for it, whether the query created the folder. For each row the loop clears
 * the listed variables, sets the row's own and then calls the query. The environment belongs to
 * the whole process, so a guard object saves it before a test changes it and puts it back on
 * leaving. A separate test covers a data folder that cannot be created.
 */
#include "engine/platform/data_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/engine/scratch_folder.h"

using engine::DataPaths;

namespace {

// The guard and the table loop both work from this list, so a variable used in a case must be
// named here; otherwise its value would leak into later cases and tests.
const std::vector<std::string> kVariables = {"HOME",   "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                             "TMPDIR", "DROVALEN_DATA", "DROVALEN_CONFIG"};

// Puts the variables above back as they were, so no other test sees this file's values.
class RestoreEnvironment {
  public:
    // Only variables that are set get an entry, which keeps an unset variable apart from one that
    // is set but empty. The values are copied because a later setenv may invalidate the pointer
    // getenv returned.
    RestoreEnvironment() {
        for (const std::string& name : kVariables) {
            const char* value = std::getenv(name.c_str());
            if (value) saved_[name] = value;
        }
    }
    ~RestoreEnvironment() {
        for (const std::string& name : kVariables) {
            auto it = saved_.find(name);
            if (it == saved_.end()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), it->second.c_str(), 1);
            }
        }
    }

  private:
    std::map<std::string, std::string> saved_;
};

// What the query must leave on disk: data and temporary folders are made on demand, while the
// config folder is only named. Rows for shipped files use notChecked.
enum class Created { yes, no, notChecked };

struct PathCase {
    const char* name;
    std::map<std::string, std::string> environment;  // "{s}" stands for the scratch folder
    std::function<std::filesystem::path()> query;
    std::string expected;  // "{s}" as above
    Created created;
};

// Searches again from the start after each replacement, so the loop ends only if the scratch path
// itself contains no "{s}". Text without the mark comes back unchanged, as "/tmp/drovalen" does.
std::string expand(std::string text, const std::filesystem::path& scratch) {
    for (std::size_t at; (at = text.find("{s}")) != std::string::npos;) {
        text.replace(at, 3, scratch.string());
    }
    return text;
}

// These two must stay above kCases, which copies them during its own initialisation; such objects
// in one file are initialised in order of definition.
const std::string kShippedData = DROVALEN_DATA_DIR;
const std::string kShippedSettings = std::string(DROVALEN_CONFIG_DIR) + "/settings.json";

const std::vector<PathCase> kCases = {
    {"data folder from XDG_DATA_HOME",
     {{"HOME", "{s}/home"}, {"XDG_DATA_HOME", "{s}/xdg-data"}},
     DataPaths::userData,
     "{s}/xdg-data/drovalen",
     Created::yes},
    {"data folder under HOME",
     {{"HOME", "{s}/home"}},
     DataPaths::userData,
     "{s}/home/.local/share/drovalen",
     Created::yes},
    {"empty XDG_DATA_HOME",
     {{"HOME", "{s}/home"}, {"XDG_DATA_HOME", ""}},
     DataPaths::userData,
     "{s}/home/.local/share/drovalen",
     Created::yes},
    {"relative XDG_DATA_HOME is ignored",
     {{"HOME", "{s}/home"}, {"XDG_DATA_HOME", "rel/data"}},
     DataPaths::userData,
     "{s}/home/.local/share/drovalen",
     Created::yes},
    {"config folder from XDG_CONFIG_HOME",
     {{"HOME", "{s}/home"}, {"XDG_CONFIG_HOME", "{s}/xdg-config"}},
     DataPaths::userConfig,
     "{s}/xdg-config/drovalen",
     Created::no},
    {"config folder under HOME",
     {{"HOME", "{s}/home"}},
     DataPaths::userConfig,
     "{s}/home/.config/drovalen",
     Created::no},
    {"relative XDG_CONFIG_HOME is ignored",
     {{"HOME", "{s}/home"}, {"XDG_CONFIG_HOME", "rel/config"}},
     DataPaths::userConfig,
     "{s}/home/.config/drovalen",
     Created::no},
    {"temporary folder from TMPDIR",
     {{"TMPDIR", "{s}/tmp"}},
     DataPaths::temporary,
     "{s}/tmp/drovalen",
     Created::yes},
    {"temporary folder without TMPDIR", {}, DataPaths::temporary, "/tmp/drovalen", Created::yes},
    {"shipped data from DROVALEN_DATA",
     {{"DROVALEN_DATA", "{s}/data"}},
     DataPaths::shippedData,
     "{s}/data",
     Created::notChecked},
    {"shipped data of the build", {}, DataPaths::shippedData, kShippedData, Created::notChecked},
    {"settings in the DROVALEN_CONFIG folder",
     {{"DROVALEN_CONFIG", "{s}/cfg"}},
     DataPaths::defaultSettingsFile,
     "{s}/cfg/settings.json",
     Created::notChecked},
    {"settings file named by DROVALEN_CONFIG",
     {{"DROVALEN_CONFIG", "{s}/mine.json"}},
     DataPaths::defaultSettingsFile,
     "{s}/mine.json",
     Created::notChecked},
    {"settings of the build",
     {},
     DataPaths::defaultSettingsFile,
     kShippedSettings,
     Created::notChecked},
};

}  // namespace

TEST(DataPathsTest, FoldersFollowTheEnvironment) {
    ScratchFolder scratch;  // made before TMPDIR changes
    RestoreEnvironment restore;
    int index = 0;
    for (const PathCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A separate folder per row keeps a folder created by one row from deciding the existence
        // check of another.
        std::filesystem::path root = scratch / ("case" + std::to_string(index++));
        // The fallback rows depend on this: "data folder under HOME" would fail if XDG_DATA_HOME
        // were still set from the row before it.
        for (const std::string& name : kVariables) unsetenv(name.c_str());
        for (const auto& [name, value] : c.environment) {
            setenv(name.c_str(), expand(value, root).c_str(), 1);
        }

        std::filesystem::path result = c.query();
        EXPECT_EQ(result, std::filesystem::path(expand(c.expected, root)));
        if (c.created == Created::yes) {
            EXPECT_TRUE(std::filesystem::is_directory(result));
        } else if (c.created == Created::no) {
            EXPECT_FALSE(std::filesystem::exists(result));
        }
    }
}

TEST(DataPathsTest, UncreatableDataFolderIsStillNamed) {
    RestoreEnvironment restore;
    ScratchFolder scratch;
    // A plain file in the parent's place makes creating the folder below it fail whatever the
    // user's permissions. The path must still be returned, with the failure logged.
    ScratchFolder::write(scratch / "blocker", "a file where a folder should be");
    setenv("XDG_DATA_HOME", (scratch / "blocker").c_str(), 1);
    engine::Log::clear();
    EXPECT_EQ(DataPaths::userData(), scratch / "blocker" / "drovalen");
    EXPECT_TRUE(engine::Log::contains("cannot create the folder " +
                                      (scratch / "blocker" / "drovalen").string()));
}
