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

}  // namespace
