#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    int run(const std::string& arguments) {
        const std::string command =
            "XDG_DATA_HOME='" + (folder / "data").string() + "' XDG_CONFIG_HOME='" +
            (folder / "config").string() + "' TMPDIR='" + (folder / "tmp").string() + "' '" +
            DROVALEN_PROGRAM + "' " + arguments + " 2> '" + (folder / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(folder / "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// Without a scene on the command line the program plays the main scene, and ending it saves
// the game into the player's store: the next start finds the level and the empty lot there.
TEST_F(DrovalenProgramTest, StartsInTheMainSceneAndSavesTheGameWhenItEnds) {
    const auto shot = folder / "shots" / "main.png";
    ASSERT_EQ(run("--frames 40 --screenshot '" + shot.string() + "'"), 0) << errors;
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

}  // namespace
