/*
 * Checks how engine::Resources turns a path into text: from files below its root, from texts put
 * in memory, and for paths that must give nothing. The fixture builds a new folder tree for each
 * of its tests, with one file placed beside the root, so that a path that got out would return
 * real text. The last test reads the shipped data folder instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources.h"
#include "tests/engine/scratch_folder.h"

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() : resources(dir / "data") {
        std::filesystem::create_directories(dir / "data" / "Jsons");
        ScratchFolder::write(dir / "data" / "Jsons" / "REPO_cars.json", "[cars]");
        // Same name without the extension, so that the lookup has to choose: the ".json" file
        // comes first.
        ScratchFolder::write(dir / "data" / "Jsons" / "REPO_cars", "[no extension]");
        ScratchFolder::write(dir / "data" / "notes.txt", "notes");
        ScratchFolder::write(dir / "secret.json", "outside");
    }
    // Must stay declared before resources: members are built in declaration order, and the root
    // path is made from this folder.
    ScratchFolder dir;
    engine::Resources resources;
};

TEST_F(ResourcesTest, FindsTheJsonFileThenTheExactName) {
    EXPECT_EQ(resources.loadText("Jsons/REPO_cars"), "[cars]");
    EXPECT_EQ(resources.loadText("notes.txt"), "notes");
    EXPECT_EQ(resources.loadText("Jsons/REPO_levels"), std::nullopt);
    EXPECT_EQ(resources.loadText("Jsons"), std::nullopt);  // a folder is no text
}

TEST_F(ResourcesTest, TextsInMemoryWin) {
    resources.putText("Jsons/REPO_cars", "[memory]");
    EXPECT_EQ(resources.loadText("Jsons/REPO_cars"), "[memory]");
    resources.removeText("Jsons/REPO_cars");
    EXPECT_EQ(resources.loadText("Jsons/REPO_cars"), "[cars]");
}

TEST_F(ResourcesTest, PathsLeavingTheDataFolderAreRefused) {
    const std::string outside = (dir / "secret").string();
    for (const std::string& path : {std::string("../secret"), std::string("Jsons/../../secret"),
                                    outside, std::string(""), std::string("/etc/hostname")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resources.loadText(path), std::nullopt);
        // Not even through the memory texts.
        resources.putText(path, "planted");
        EXPECT_EQ(resources.loadText(path), std::nullopt);
    }
    // A dot segment that stays inside the root is still accepted.
    EXPECT_EQ(resources.loadText("Jsons/./REPO_cars"), "[cars]");
}

TEST(ShippedResourcesTest, DataFolderIsReadable) {
    engine::Resources shipped(DROVALEN_DATA_DIR);
    EXPECT_TRUE(std::filesystem::is_directory(shipped.root()));
    EXPECT_EQ(shipped.loadText("no/such/table"), std::nullopt);
}

}  // namespace
