/*
 * Logs events through FileAnalytics and reads the file back to check that each event is one JSON
 * object on its own line. The tests cover the exact text, awkward characters, appending across
 * instances and a path that cannot be written. Each works in its own scratch folder, so line
 * counts start from nothing.
 */
#include "engine/platform/file_analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/engine/scratch_folder.h"

using engine::FileAnalytics;

namespace {

// A final newline adds no extra entry, but a blank line in between would, so the size checks also
// catch stray line breaks.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::istringstream in(ScratchFolder::read(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(FileAnalyticsTest, WritesOneObjectPerEventWithOnlyTheFieldsItHas) {
    ScratchFolder folder;
    std::filesystem::path file = folder / "analytics.jsonl";
    FileAnalytics analytics(file);
    analytics.log("Start_SpalshScreen");
    analytics.log("Diamond", "Add", 30);
    analytics.log("Booster_x2_by_Ads", "Ads_Callback", std::string("True"));
    // Too large for 32 bits, so the value has to stay 64-bit all the way to the file.
    analytics.log("Buying_Car", "Current_Car", -9000000000LL);

    // The logger is still alive here, so an event must have reached the file by the time log
    // returns.
    std::vector<std::string> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"event":"Start_SpalshScreen"})");
    EXPECT_EQ(lines[1], R"({"event":"Diamond","parameter":"Add","value":30})");
    EXPECT_EQ(lines[2],
              R"({"event":"Booster_x2_by_Ads","parameter":"Ads_Callback","value":"True"})");
    EXPECT_EQ(lines[3], R"({"event":"Buying_Car","parameter":"Current_Car","value":-9000000000})");
}

TEST(FileAnalyticsTest, AwkwardTextsStayOnOneParsableLine) {
    ScratchFolder folder;
    std::filesystem::path file = folder / "analytics.jsonl";
    const std::string awkward = "a \"quoted\"\nsecond line\t\\ end";
    FileAnalytics analytics(file);
    analytics.log(awkward, "Name", awkward);
    // The bytes ff and fe never occur in UTF-8. The test accepts any replacement text as long as
    // the line parses and the value is still a string.
    analytics.log("Bad_Bytes", "Name", std::string("ok \xff\xfe end"));  // not UTF-8

    std::vector<std::string> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], awkward);
    EXPECT_EQ(first["value"], awkward);
    nlohmann::json second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "Bad_Bytes");
    EXPECT_TRUE(second["value"].is_string());
}

TEST(FileAnalyticsTest, AppendsAfterEarlierRunsAndCreatesItsFolder) {
    ScratchFolder folder;
    std::filesystem::path file = folder / "not" / "yet" / "analytics.jsonl";
    // Each temporary logger is gone before the next one opens the same file, so three lines prove
    // that opening appends instead of truncating.
    FileAnalytics(file).log("Resume_Game");
    FileAnalytics(file).log("Resume_Game");
    FileAnalytics(file).log("Unlock_car", "Level", 4);

    std::vector<std::string> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], R"({"event":"Unlock_car","parameter":"Level","value":4})");
}

TEST(FileAnalyticsTest, UnwritableFileIsReportedOnceAndNeverThrows) {
    ScratchFolder folder;
    std::filesystem::path file = folder / "analytics.jsonl";
    // A folder at this path makes opening it for writing fail even for a user with full
    // permissions.
    std::filesystem::create_directories(file);  // a folder where the file should be
    // Cleared before the logger is built, so a report made during construction would be counted
    // too.
    engine::Log::clear();
    FileAnalytics analytics(file);
    EXPECT_NO_THROW(analytics.log("Resume_Game"));
    EXPECT_NO_THROW(analytics.log("Diamond", "Add", 5));

    int reports = 0;
    for (const std::string& line : engine::Log::lines()) {
        if (line.find("cannot write analytics events to " + file.string()) != std::string::npos) {
            ++reports;
        }
    }
    EXPECT_EQ(reports, 1);
}
