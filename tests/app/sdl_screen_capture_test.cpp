/*
 * Checks that pictures are saved as PNG files without loss and that bad input is refused without
 * leaving a file behind. The capture object is built on an empty window pointer, which is enough
 * for savePng because the image is passed in, while capture itself then returns an empty image.
 * Each test works below its own temporary folder, which is removed before and after it.
 */
#include "app/sdl_screen_capture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include <filesystem>
#include <fstream>

#include "tests/app/picture.h"

namespace {

class SdlScreenCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("drovalen_capture_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Eight pixels alternate between red and blue, three bytes each, 24 in all. As the width of 4
    // is even, both rows start with red. Swapped colour channels would show up as a different byte
    // sequence.
    static engine::RgbImage checker() {
        engine::RgbImage image{4, 2, {}};
        for (int i = 0; i < 8; ++i) {
            const bool red = (i % 2) == 0;
            image.bytes.insert(image.bytes.end(), {static_cast<std::uint8_t>(red ? 255 : 0), 0,
                                                   static_cast<std::uint8_t>(red ? 0 : 255)});
        }
        return image;
    }

    std::filesystem::path folder;
    SdlScreenCapture capture{std::weak_ptr<const SdlWindow>()};
};

TEST_F(SdlScreenCaptureTest, SavesAPngThatReadsBackTheSameAndMakesTheFolder) {
    const auto image = checker();
    // SetUp removed the folder, so both it and the nested one have to be created by the save.
    ASSERT_TRUE(capture.savePng(image, folder / "nested", "Drovalen.png"));
    const Picture read = Picture::fromPng(folder / "nested" / "Drovalen.png");
    ASSERT_EQ(read.image.width, 4);
    ASSERT_EQ(read.image.height, 2);
    EXPECT_EQ(read.image.bytes, image.bytes);
}

// One refused call; the name labels the case in the test's name and in failure messages.
struct RefusedSave {
    const char* name;
    engine::RgbImage image;
    std::string fileName;
};

void PrintTo(const RefusedSave& c, std::ostream* out) {
    *out << c.name;
}

class SdlScreenCaptureRefusalTest : public SdlScreenCaptureTest,
                                    public ::testing::WithParamInterface<RefusedSave> {};

// A file name must not lead the picture out of its folder, and a broken picture is no file.
TEST_P(SdlScreenCaptureRefusalTest, RefusesAndWritesNothing) {
    const auto& c = GetParam();
    EXPECT_FALSE(capture.savePng(c.image, folder / "out", c.fileName));
    // The case "../evil.png" starts from the out folder, so an escape would land here. The out
    // folder itself may have been created, but it must be empty.
    EXPECT_FALSE(std::filesystem::exists(folder / "evil.png"));
    if (std::filesystem::exists(folder / "out"))
        EXPECT_TRUE(std::filesystem::is_empty(folder / "out"));
}

// A valid picture of one pixel and three bytes, so in the cases that use it the file name alone
// can be the reason for refusal.
const engine::RgbImage kPixel{1, 1, {1, 2, 3}};
// BytesShort claims 2 by 2 pixels, which need 12 bytes, and brings 3.
INSTANTIATE_TEST_SUITE_P(Cases, SdlScreenCaptureRefusalTest,
                         ::testing::Values(RefusedSave{"Empty", {}, "a.png"},
                                           RefusedSave{"BytesShort", {2, 2, {1, 2, 3}}, "a.png"},
                                           RefusedSave{"NegativeSize", {-1, 1, {1, 2, 3}}, "a.png"},
                                           RefusedSave{"NoName", kPixel, ""},
                                           RefusedSave{"ParentStep", kPixel, "../evil.png"},
                                           RefusedSave{"Dot", kPixel, "."},
                                           RefusedSave{"DotDot", kPixel, ".."},
                                           RefusedSave{"Backslash", kPixel, "..\\evil.png"},
                                           RefusedSave{"Absolute", kPixel, "/tmp/evil.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlScreenCaptureTest, WithoutAWindowTheCaptureIsEmpty) {
    EXPECT_EQ(capture.capture().width, 0);
    EXPECT_TRUE(capture.capture().bytes.empty());
}

TEST_F(SdlScreenCaptureTest, AnUnwritableFolderIsAFailureNotACrash) {
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the file is on disk before the save. A regular
        // file where a folder is needed makes the save fail whatever rights the user has, which
        // removed permissions would not do for root.
        std::ofstream blocker(folder / "file");
        blocker << "x";
    }
    EXPECT_FALSE(capture.savePng(checker(), folder / "file", "a.png"));
}

}  // namespace
