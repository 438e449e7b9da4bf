// The game killed with SIGKILL in the middle of play, then started again on the same SQLite
// store: every entry holds the last value whose write completed (or, for the one write under way,
// that value or the one before), every entry reads back, and the game starts on it as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/enum_prefs_keys.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "tests/support/test_world.h"
#include "tools/journaled_store.h"

namespace {

constexpr int kRounds = 3;
// Completed writes in a round before the kill is armed: the first saves of the round are through.
constexpr int kWritesBeforeKill = 60;

using Clock = std::chrono::steady_clock;

// The journal read back. Each process appends to it; a process that was killed leaves at most one
// "begin" without its "end", and the next process's lines follow it. For every key: the hash of
// its last completed change (none: removed or never written) and the hashes of writes that began
// after it and died unfinished, any of which the store may hold instead.
struct Journal {
    struct Key {
        std::optional<std::string> completed;
        std::set<std::string> unfinished;
    };
    std::map<std::string, Key> keys;
    long ends = 0;
    int unfinishedWrites = 0;
    std::string fault;  // a line out of order, empty when the journal is sound

    static Journal Read(const std::filesystem::path& file) {
        Journal journal;
        std::ifstream in(file);
        std::string text, phase, op, key, hash;
        std::optional<std::string> open;  // the line of the change under way
        std::string openOp, openKey, openHash;
        while (std::getline(in, text)) {
            std::istringstream fields(text);
            fields >> phase >> op >> key >> hash;
            if (phase == "begin") {
                // A begin after a begin: the process of the first was killed in that write.
                if (open) journal.died(openOp, openKey, openHash);
                open = text;
                openOp = op, openKey = key, openHash = hash;
                continue;
            }
            if (!open || openKey != key || openHash != hash || openOp != op) {
                if (journal.fault.empty()) journal.fault = "an end without its begin: " + text;
                continue;
            }
            open.reset();
            ++journal.ends;
            if (op == "removeAll") {
                for (auto& [name, entry] : journal.keys) entry = Key{};
                continue;
            }
            Key& entry = journal.keys[key];
            entry.completed = op == "set" ? std::optional<std::string>(hash) : std::nullopt;
            entry.unfinished.clear();
        }
        if (open) journal.died(openOp, openKey, openHash);
        return journal;
    }

  private:
    void died(const std::string& op, const std::string& key, const std::string& hash) {
        ++unfinishedWrites;
        if (op == "set")
            keys[key].unfinished.insert(hash);
        else if (op == "remove")
            keys[key].unfinished.insert("absent");
        else if (fault.empty())
            fault = "killed inside a wipe of the store";
    }
};

class CrashRestartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("drovalen_crash_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    pid_t spawn(const std::vector<std::string>& extra) {
        std::vector<std::string> args{DROVALEN_HEADLESS, "--data", (folder / "game").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        return pid;
    }

    long journalSize() const {
        struct stat info {};
        return ::stat(journal().c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
    }
    std::filesystem::path journal() const { return folder / "journal.txt"; }

    // Plays until the round's first writes are through, then kills the game the moment the
    // journal grows again: most likely inside a save pass.
    void playAndKill(long endsBefore) {
        const pid_t pid = spawn({"--play", "--seconds", "100000", "--journal", journal().string()});
        ASSERT_GT(pid, 0);
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (Journal::Read(journal()).ends < endsBefore + kWritesBeforeKill) {
            ASSERT_LT(Clock::now(), deadline) << "the game wrote too little";
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended by itself";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const long size = journalSize();
        while (journalSize() == size && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    // Every key of the journal holds what its last completed change left, or what a write that
    // died under way was writing; read straight from the database file.
    void expectStoreWhole(const Journal& journal) {
        ASSERT_TRUE(journal.fault.empty()) << journal.fault;
        engine::SqliteKeyValueStore store(folder / "game" / "prefs.db");
        for (const auto& [key, entry] : journal.keys) {
            const std::optional<std::string> value = store.get(key);
            const std::string now = value ? JournaledStore::Hash(*value) : "absent";
            const std::string last = entry.completed.value_or("absent");
            EXPECT_TRUE(now == last || entry.unfinished.contains(now))
                << key << " holds " << now << ", its last completed write " << last;
        }
    }

    // The stored state as the game reads it, through the enciphered layer.
    struct Stored {
        std::string board, racing, coins, level, xp, gold, diamonds;
    };
    Stored readStored() {
        TestWorld reader;
        reader.world.services().provide<engine::KeyValueStore>(
            std::make_shared<engine::SqliteKeyValueStore>(folder / "game" / "prefs.db"));
        UplayerPrefs::Configure(*reader.settings);
        engine::Log::clear();
        Stored s{UplayerPrefs::GetString(ENUM_prefsKeys::CarsInTheParkingLot),
                 UplayerPrefs::GetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex),
                 UplayerPrefs::GetString(ENUM_prefsKeys::coinQuantity),
                 UplayerPrefs::GetString(ENUM_prefsKeys::currentLevelIndex),
                 UplayerPrefs::GetString(ENUM_prefsKeys::lastXpBar),
                 UplayerPrefs::GetString(ENUM_prefsKeys::GoldQuantity),
                 UplayerPrefs::GetString(ENUM_prefsKeys::DiamondQuantity)};
        EXPECT_FALSE(engine::Log::contains("Decrypt Exception")) << "an entry does not decipher";
        return s;
    }

    // Starts the game again on the store, up to its first playable frame, and returns its report.
    // Its own writes (the quit save) are journaled too, for the next round's check.
    nlohmann::json restart() {
        const auto report = folder / "report.json";
        std::filesystem::remove(report);
        const pid_t pid = spawn({"--report", report.string(), "--journal", journal().string()});
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restart failed";
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::filesystem::path folder;
};

TEST_F(CrashRestartTest, AKilledGameLeavesItsLastWritesAndStartsAgainOnThem) {
    long ends = 0;
    int killedInsideAWrite = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        playAndKill(ends);
        if (HasFatalFailure()) return;
        const Journal written = Journal::Read(journal());
        killedInsideAWrite = written.unfinishedWrites;
        expectStoreWhole(written);

        const Stored stored = readStored();
        ASSERT_NE(stored.level, "-1") << "no save came before the kill";
        const nlohmann::json report = restart();
        ASSERT_TRUE(report.is_object());
        ends = Journal::Read(journal()).ends;
        EXPECT_TRUE(report["playable"].get<bool>());
        EXPECT_EQ(report["customErrors"].get<long>(), 0);
        const nlohmann::json& game = report["game"];
        // The lot is rebuilt from the stored book exactly; the balances are the stored ones, the
        // coins with the offline earnings of the time away on top.
        EXPECT_EQ(game["board"].get<std::string>(), stored.board);
        EXPECT_EQ(game["racing"].get<std::string>(), stored.racing);
        EXPECT_EQ(game["level"].get<int>(), std::stoi(stored.level));
        EXPECT_DOUBLE_EQ(game["xp"].get<double>(), std::stod(stored.xp));
        EXPECT_EQ(std::llround(game["gold"].get<double>()), std::stoll(stored.gold));
        EXPECT_EQ(std::llround(game["diamonds"].get<double>()), std::stoll(stored.diamonds));
        EXPECT_GE(std::llround(game["coins"].get<double>()), std::stoll(stored.coins));
    }
    RecordProperty("killed_inside_a_write", killedInsideAWrite);
}

}  // namespace
