/*
 * Checks the engine's log: how a line is built from class name and text, how many lines are kept,
 * how overlong ones are cut, and how a mask rewrites them. The lines, the sink, the echo and the
 * mask are state shared by the whole process, so the fixture clears and mutes the log before a
 * test, then removes the sink and turns the echo back on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/log.h"

namespace {

class LogTest : public ::testing::Test {
  protected:
    LogTest() {
        engine::Log::clear();
        engine::Log::setEchoToStderr(false);
    }
    ~LogTest() override {
        // Sinks here capture a local vector by reference, so the sink must be gone before anything
        // else is logged.
        engine::Log::setSink(nullptr);
        engine::Log::setEchoToStderr(true);
        engine::Log::clear();
    }
};

TEST_F(LogTest, LinesCarryTheClassNameAndGoToTheSink) {
    std::vector<std::string> sunk;
    engine::Log::setSink([&](const std::string& line) { sunk.push_back(line); });
    engine::Log::write("GameManager", "Saved all");
    EXPECT_EQ(engine::Log::lines(), std::vector<std::string>{"GameManager --- Saved all"});
    EXPECT_EQ(sunk, engine::Log::lines());
    EXPECT_TRUE(engine::Log::contains("Saved"));
    EXPECT_FALSE(engine::Log::contains("Loaded"));
}

TEST_F(LogTest, KeepsOnlyTheLastTenThousandLines) {
    // 10,050 lines into 10,000 places: the oldest 50, numbers 0 to 49, fall out.
    for (int i = 0; i < 10'050; ++i) engine::Log::write("C", std::to_string(i));
    const auto lines = engine::Log::lines();
    ASSERT_EQ(lines.size(), 10'000u);
    EXPECT_EQ(lines.front(), "C --- 50");
    EXPECT_EQ(lines.back(), "C --- 10049");
}

TEST_F(LogTest, ConcurrentWritersKeepWholeLines) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 500; ++i) engine::Log::write("T" + std::to_string(t), "line");
        });
    for (auto& w : writers) w.join();
    const auto lines = engine::Log::lines();
    ASSERT_EQ(lines.size(), 2000u);
    for (const auto& line : lines) EXPECT_THAT(line, ::testing::MatchesRegex("T[0-3] --- line"));
}

// A stored text of any size makes one short line: cut at a character boundary (never inside a
// UTF-8 sequence), with the size of the whole line in its marker; lines that fit stay whole.
TEST_F(LogTest, LongLinesAreCutAndSayHowLongTheyWere) {
    const std::string exact(engine::Log::kMaxLineChars - 7, 'a');  // with "Cx --- ": 300 bytes
    engine::Log::write("Cx", exact);
    EXPECT_EQ(engine::Log::lines().back(), "Cx --- " + exact);

    std::string huge;
    for (int i = 0; i < 200'000; ++i) huge += "\xc3\xa9";  // "é", two bytes each
    engine::Log::write("Cars", huge);
    const std::string line = engine::Log::lines().back();
    EXPECT_LE(line.size(), engine::Log::kMaxLineChars);
    // The marker counts the whole uncut line: 9 bytes of "Cars --- " plus 200,000 times 2.
    EXPECT_THAT(line, ::testing::EndsWith("...[400009 bytes]"));
    const std::string kept = line.substr(0, line.find("...["));
    // After the 9-byte prefix come two-byte characters, so an odd rest would mean half a
    // character.
    EXPECT_EQ((kept.size() - 9) % 2, 0u) << "cut inside a character";
}

// The mask the game installs rewrites every line before it is kept, shown or sunk.
TEST_F(LogTest, TheInstalledMaskSeesEveryLine) {
    std::vector<std::string> sunk;
    engine::Log::setSink([&](const std::string& line) { sunk.push_back(line); });
    auto gameMask = engine::Log::setMask([](std::string_view text) {
        std::string out(text);
        if (auto at = out.find("secret"); at != std::string::npos) out.replace(at, 6, "***");
        return out;
    });
    engine::Log::write("Store", "a secret value");
    // With an empty mask the text passes unchanged. setMask returned the earlier mask, which goes
    // back below so that later tests keep it.
    engine::Log::setMask({});
    engine::Log::write("Store", "a secret value");
    engine::Log::setMask(std::move(gameMask));
    EXPECT_EQ(sunk, (std::vector<std::string>{"Store --- a *** value", "Store --- a secret value"}));
}

}  // namespace
