#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/placeholder_scene.h"
#include "core/enum_prefs_keys.h"
#include "core/uplayer_prefs.h"
#include "engine/camera.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/test_world.h"

namespace {

// Runs the built program under the test's X server with its own data, settings and scratch
// folders, so that nothing of the machine's player is read or written.
class DrovalenProgramTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("drovalen_program_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        for (const char* sub : {"data", "config", "tmp"})
            std::filesystem::create_directories(folder / sub);
        // The network clock asks a port on this machine where nothing answers, not the internet.
        std::filesystem::create_directories(folder / "config" / "drovalen");
        std::ofstream(folder / "config" / "drovalen" / "settings.json")
            << R"({ "time": { "server": "127.0.0.1", "port": 9 } })";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // `environment` goes before the program: "DROVALEN_CONFIG='...' " and the like.
    int run(const std::string& arguments, const std::string& environment = "",
            const std::string& program = DROVALEN_PROGRAM) {
        const std::string command =
            environment + "XDG_DATA_HOME='" + (folder / "data").string() + "' XDG_CONFIG_HOME='" +
            (folder / "config").string() + "' TMPDIR='" + (folder / "tmp").string() + "' '" +
            program + "' " + arguments + " 2> '" + (folder / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(folder / "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path userSettings() const {
        return folder / "config" / "drovalen" / "settings.json";
    }
    std::filesystem::path storeFile() const { return folder / "data" / "drovalen" / "prefs.db"; }

    // The lines of standard error that hold `fragment`.
    int linesWith(const std::string& fragment) const {
        std::istringstream in(errors);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(fragment) != std::string::npos) ++count;
        return count;
    }

    // Every entry of the player's store, as the device store holds it.
    std::map<std::string, std::string> storedEntries() const {
        engine::SqliteKeyValueStore store(storeFile());
        std::map<std::string, std::string> entries;
        for (const std::string& key : store.keys()) entries[key] = store.get(key).value_or("");
        return entries;
    }

    std::filesystem::path folder;
    std::string errors;
};

TEST_F(DrovalenProgramTest, RunsThePlaceholderSceneAndSavesANonBlankScreenshot) {
    const auto shot = folder / "shots" / "last.png";
    ASSERT_EQ(run("--scene placeholder --frames 5 --screenshot '" + shot.string() + "'"), 0)
        << errors;
    const Picture png = Picture::fromPng(shot);
    ASSERT_FALSE(png.empty()) << errors;
    EXPECT_EQ(png.image.width, 540);
    EXPECT_EQ(png.image.height, 960);
    EXPECT_GT(png.distinctColors(), 10);

    engine::CameraView view;
    view.screenSize = {540, 960};
    const engine::Vec3 box = view.worldToScreen(PlaceholderScene::kBoxPosition);
    // Off the label in the box's middle, still inside the box.
    const engine::Vec2 onBox{box.x - 70, box.y - 50};
    EXPECT_TRUE(png.near(onBox, PlaceholderScene::kBoxColor)) << png.describe(onBox.x, onBox.y);
    EXPECT_GT(png.count({0, 0, 540, 150}, {1, 1, 1, 1}, 20), 100) << "the title";

    // The device store lives in the player's data folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "drovalen" / "prefs.db"));
}

// Without a scene on the command line the program goes through the splash to the main scene,
// whose loading overlay has gone by frame 200 (the splash takes about 20 frames at 60 a second,
// the overlay's bar 100 and its waits some 15), and ending it saves the game into the player's
// store: the next start finds the level and the empty lot there.
TEST_F(DrovalenProgramTest, StartsThroughTheSplashInTheMainSceneAndSavesTheGameWhenItEnds) {
    const auto shot = folder / "shots" / "main.png";
    ASSERT_EQ(run("--frames 200 --screenshot '" + shot.string() + "'"), 0) << errors;
    const Picture png = Picture::fromPng(shot);
    ASSERT_FALSE(png.empty()) << errors;
    // The board's green map fills the middle of the window below the track.
    EXPECT_GT(png.count({0, 460, 540, 60}, {0.27f, 0.43f, 0.33f, 1}, 6), 5000)
        << png.describe(270, 490);

    TestWorld reader;
    reader.world.services().provide<engine::KeyValueStore>(
        std::make_shared<engine::SqliteKeyValueStore>(folder / "data" / "drovalen" / "prefs.db"));
    UplayerPrefs::Configure(*reader.settings);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::currentLevelIndex), 1);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::CarsInTheParkingLot), "{}");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::coinQuantity), "20000");
}

TEST_F(DrovalenProgramTest, AnUnknownSceneIsOneClearLineAndExitCodeOne) {
    EXPECT_EQ(run("--frames 1 --scene nowhere"), 1);
    EXPECT_NE(errors.find("no scene \"nowhere\""), std::string::npos) << errors;
}

TEST_F(DrovalenProgramTest, ABadCommandLineIsRefusedBeforeAnythingStarts) {
    EXPECT_EQ(run("--frames none"), 2);
    EXPECT_NE(errors.find("--frames"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "drovalen" / "prefs.db"));
}

TEST_F(DrovalenProgramTest, BrokenUserSettingsAreOneLineAndExitCodeOne) {
    std::filesystem::create_directories(folder / "config" / "drovalen");
    std::ofstream(folder / "config" / "drovalen" / "settings.json") << "{ \"store\": ";
    EXPECT_EQ(run("--frames 1"), 1);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    EXPECT_EQ(errors.rfind("drovalen: ", 0), 0u) << errors;
}

// A settings file the game cannot use, shipped or the player's, stops it before its window with
// one line and exit code 1; a setting of the wrong type and a player's file that tries to change
// the store's pair are one line each, and the game plays on the shipped values.
struct SettingsCase {
    const char* name;
    const char* userFile;      // the player's settings text; nullptr for a folder in its place
    const char* shippedFrom;   // a text of the shipped file and what it becomes ("" for none)
    const char* shippedTo;
    int exitCode;
    const char* line;  // the fragment of the one line printed about it
};

const SettingsCase kSettingsCases[] = {
    {"user number out of range", R"({ "time": { "port": 1e400 } })", "", "", 1,
     "settings.json: unusable: "},
    {"shipped number out of range", "{}", R"("port": 123)", R"("port": 1e400)", 1,
     "shipped.json: unusable: "},
    {"no password", "{}", R"("password": "Y^Futg17^U!yf",)", "", 1, "store.password is missing"},
    {"null password", "{}", R"("Y^Futg17^U!yf")", "null", 1, "store.password is not text"},
    {"number password", "{}", R"("Y^Futg17^U!yf")", "123", 1, "store.password is not text"},
    {"empty password", "{}", R"("Y^Futg17^U!yf")", R"("")", 1, "store.password is empty"},
    {"no store section", "{}", R"("store")", R"("stash")", 1, "store.password is missing"},
    {"short salt", "{}", R"(":ET~Nyr0:5+1")", R"("1234567")", 1,
     "store.salt is shorter than 8 bytes"},
    {"folder", nullptr, "", "", 1, "settings.json: is a folder, not a settings file"},
    {"user store section", R"({ "store": { "password": "mine" }, "time": { "port": 9 } })", "", "",
     0, R"(the "store" section cannot be changed)"},
    {"port of text", R"({ "time": { "server": "127.0.0.1", "port": "abc" } })", "", "", 0,
     "setting time.port is string, not a whole number; 123 is used"},
};

TEST_F(DrovalenProgramTest, EachUnusableSettingIsOneLineAndTheRightExitCode) {
    std::ifstream in(std::filesystem::path(DROVALEN_CONFIG_DIR) / "settings.json");
    const std::string shipped((std::istreambuf_iterator<char>(in)), {});
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(userSettings());
        if (c.userFile != nullptr)
            std::ofstream(userSettings()) << c.userFile;
        else
            std::filesystem::create_directories(userSettings());
        std::string environment;
        if (*c.shippedFrom != '\0') {
            std::string text = shipped;
            const auto at = text.find(c.shippedFrom);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string(c.shippedFrom).size(), c.shippedTo);
            std::ofstream(folder / "shipped.json") << text;
            environment = "DROVALEN_CONFIG='" + (folder / "shipped.json").string() + "' ";
        }
        // 40 frames: past the splash (about 20) into the main scene, which reads the time
        // settings and saves the game when it ends.
        EXPECT_EQ(run("--frames 40", environment), c.exitCode) << errors;
        EXPECT_EQ(linesWith(c.line), 1) << errors;
        EXPECT_EQ(linesWith("Set Your Own Password"), 0) << errors;
        if (c.exitCode == 1) {
            EXPECT_EQ(errors.rfind("drovalen: ", 0), 0u) << errors;
            EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
            EXPECT_FALSE(std::filesystem::exists(storeFile())) << "started before refusing";
        } else {
            // The game was kept under the shipped pair.
            TestWorld reader;
            reader.world.services().provide<engine::KeyValueStore>(
                std::make_shared<engine::SqliteKeyValueStore>(storeFile()));
            UplayerPrefs::Configure(*reader.settings);
            EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::currentLevelIndex), 1);
        }
        std::filesystem::remove_all(folder / "data");
    }
}

// A board layout that is cut short or of the wrong shape stops the window program and the
// headless runner alike, naming the file, and leaves the saved game as it was.
TEST_F(DrovalenProgramTest, AnUnusableBoardLayoutStopsTheGameAndLeavesTheSave) {
    ASSERT_EQ(run("--frames 5"), 0) << errors;
    const auto saved = storedEntries();
    ASSERT_FALSE(saved.empty());

    const auto data = folder / "shipped-data";
    std::filesystem::copy(DROVALEN_DATA_DIR, data, std::filesystem::copy_options::recursive);
    const auto board = data / "Layouts" / "board.json";
    std::ifstream in(board);
    const std::string layout((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::string environment = "DROVALEN_DATA='" + data.string() + "' ";
    for (const std::string& broken : {layout.substr(0, layout.size() / 2),
                                      std::string(R"({"camera": "wide"})")}) {
        std::ofstream(board, std::ios::trunc) << broken;
        EXPECT_EQ(run("--frames 5", environment), 1) << errors;
        EXPECT_EQ(linesWith("drovalen: the board layout " + board.string() + " is unusable"), 1)
            << errors;
        EXPECT_EQ(run("--data '" + (folder / "data" / "drovalen").string() + "' --seconds 1",
                      environment, DROVALEN_HEADLESS),
                  1)
            << errors;
        EXPECT_EQ(linesWith("drovalen_headless: the board layout " + board.string()), 1) << errors;
    }
    EXPECT_EQ(storedEntries(), saved);
}

// The store holds a saved game of another pair (the pair was changed): the game says so once,
// starts anew, and the old entries stay as they were.
TEST_F(DrovalenProgramTest, ASavedGameOfAnotherPairIsNamedAndKept) {
    ASSERT_EQ(run("--frames 5"), 0) << errors;
    const auto saved = storedEntries();
    std::ifstream in(std::filesystem::path(DROVALEN_CONFIG_DIR) / "settings.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find("Y^Futg17^U!yf"), 13, "Another-Pass1");
    std::ofstream(folder / "shipped.json") << text;
    const std::string environment = "DROVALEN_CONFIG='" + (folder / "shipped.json").string() + "' ";
    ASSERT_EQ(run("--frames 5", environment), 0) << errors;
    EXPECT_EQ(linesWith("drovalen: the device store holds "), 1) << errors;
    EXPECT_EQ(linesWith("under another store password or salt"), 2) << "the message and the log";
    const auto after = storedEntries();
    for (const auto& [key, value] : saved) {
        const auto it = after.find(key);
        if (key == "DUID" || key == "LocalNotifications") continue;
        ASSERT_NE(it, after.end()) << key;
        EXPECT_EQ(it->second, value) << key;
    }
    // The second start under the new pair finds its own game: no word.
    ASSERT_EQ(run("--frames 5", environment), 0) << errors;
    EXPECT_EQ(linesWith("under another store password or salt"), 0) << errors;
}

}  // namespace
