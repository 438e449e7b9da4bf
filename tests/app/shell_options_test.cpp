/*
 * Checks how command line words become shell options: valid ones fill their fields, missing ones
 * stay unset or keep a default, and bad ones throw an error with a telling message. The refusals
 * are a table of cases that share one test body.
 */
#include "app/shell_options.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(ShellOptionsTest, ReadsEveryOptionInAnyOrder) {
    const auto options = ShellOptions::parse(
        {"--scene", "mainScene", "--screenshot", "out/last.png", "--frames", "12"});
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.screenshot, std::filesystem::path("out/last.png"));
    EXPECT_EQ(options.scene, "mainScene");
}

TEST(ShellOptionsTest, NoOptionsRunUntilClosedInTheDefaultScene) {
    const auto options = ShellOptions::parse(std::vector<std::string>{});
    // Unset is distinct from a value here: with no frame count the shell has no limit to stop at.
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.screenshot);
    EXPECT_FALSE(options.scene);
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
}

TEST(ShellOptionsTest, ArgvSkipsTheProgramName) {
    const char* argv[] = {"drovalen", "--frames", "3"};
    // The count of 3 includes the program name, so parsing sees just the option and its value.
    EXPECT_EQ(ShellOptions::parse(3, argv).frames, 3);
}

// messagePart is a fragment the error text must contain, which leaves the rest of the wording
// free.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    std::string messagePart;
};

void PrintTo(const BadCommandLine& c, std::ostream* out) {
    *out << c.name;
}

class ShellOptionsRefusalTest : public ::testing::TestWithParam<BadCommandLine> {};

// A command line that would run the program differently from what was asked is refused with a
// message naming the problem, never half-applied.
TEST_P(ShellOptionsRefusalTest, RefusesWithAMessage) {
    // The error is caught by hand to read its message. FAIL covers the case that nothing was
    // thrown, and another exception type passes the handler and fails the test too.
    try {
        ShellOptions::parse(GetParam().args);
        FAIL() << "accepted";
    } catch (const ShellOptionsError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos)
            << e.what();
    }
}

// "5x" must be refused and not read as 5. The overflow case has twenty digits, more than a 64-bit
// integer can hold, and must be reported instead of wrapping around.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellOptionsRefusalTest,
    ::testing::Values(
        BadCommandLine{"FramesWithoutValue", {"--frames"}, "needs a value"},
        BadCommandLine{"ZeroFrames", {"--frames", "0"}, "at least 1"},
        BadCommandLine{"NegativeFrames", {"--frames", "-4"}, "at least 1"},
        BadCommandLine{"FramesWithJunk", {"--frames", "5x"}, "\"5x\""},
        BadCommandLine{"FramesOverflow", {"--frames", "99999999999999999999"}, "whole number"},
        BadCommandLine{"ScreenshotWithoutValue", {"--screenshot"}, "needs a value"},
        BadCommandLine{"EmptyScreenshot", {"--screenshot", ""}, "file path"},
        BadCommandLine{"EmptyScene", {"--scene", ""}, "scene name"},
        BadCommandLine{"UnknownOption", {"--fullscreen"}, "unknown option \"--fullscreen\""},
        BadCommandLine{"BareWord", {"mainScene"}, "unknown option"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
