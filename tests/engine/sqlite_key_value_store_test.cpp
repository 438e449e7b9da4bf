/*
 * Runs a key-value store that lives in one SQLite file against real files in a scratch folder:
 * what was set has to come back after a reopen, after the writing process was killed, and not at
 * all once the file is ruined. A store closes at the end of its scope, so tests that change the
 * file's bytes put the earlier store in an inner block first. The damage tests then open the file
 * again and look for three things: an empty store that works, the old bytes under a new name
 * beside it, and, in the parameterised test, log entries. The crash tests need a second process,
 * because a normal close would tidy up the write-ahead log that they want to find.
 */
#include "engine/platform/sqlite_key_value_store.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "tests/engine/scratch_folder.h"

using engine::SqliteKeyValueStore;

namespace {

// A child process opens the store, sets the value, tells the parent and waits; the parent kills it
// with SIGKILL, so nothing of the child's clean-up runs. Returns whether the child got as far.
bool setInKilledChild(const std::filesystem::path& file, const std::string& key,
                      const std::string& value) {
    // The pipe orders the two processes: the child writes its byte after set has returned, so a
    // successful read in the parent means that the value was already stored.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        try {
            SqliteKeyValueStore store(file);
            store.set(key, value);
            char done = 1;
            // _exit leaves without running destructors or the test program's exit handlers, which
            // belong to the parent. Codes 2 and 3 are normal exits, so the WIFSIGNALED check at
            // the end turns them into false.
            if (write(pipeEnds[1], &done, 1) != 1) _exit(2);
            // The store has to be open when the kill comes. Leaving this block would close it, and
            // pause returns after a handled signal, hence the loop.
            for (;;) pause();
        } catch (...) {
            _exit(3);
        }
    }
    // With its own copy of the write end open, the parent would wait for ever on a child that
    // failed early; with it closed, read sees the end of the pipe and returns 0.
    close(pipeEnds[1]);
    char byte = 0;
    bool reported = read(pipeEnds[0], &byte, 1) == 1;
    close(pipeEnds[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, and its file locks with it, before the caller opens the same
    // file.
    waitpid(child, &status, 0);
    return reported && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

class SqliteKeyValueStoreTest : public ::testing::Test {
  protected:
    // The log is reached through static calls, so entries of an earlier test in the same process
    // could answer a later search for "damaged".
    void SetUp() override { engine::Log::clear(); }
    ScratchFolder folder;
    // Has to stay below folder: members are initialised in the order of declaration, and this one
    // uses it.
    std::filesystem::path file = folder / "save.db";
};

TEST_F(SqliteKeyValueStoreTest, StoresKeysAndValuesVerbatim) {
    // Keys and values that break a store built by pasting text into SQL, or by C strings.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"coinQuantity", "1250"},
        {"empty", ""},
        {"quote's \"key\"", "it's a \"value\""},
        {"'; DROP TABLE entries; --", "x'); DELETE FROM entries; --"},
        {"wildcards", "%_*?[]\\"},
        {"zero byte", std::string("a\0b", 3)},
        {"multi-line", "line one\nline two\r\n\ttab"},
        {"unicode", "Sportwagen \xC3\xBC \xF0\x9F\x9A\x97"},
        {"long", std::string(200000, 'z')},
    };
    SqliteKeyValueStore store(file);
    // The whole table is written before the first read, so a key taken as SQL or as a pattern
    // would also show as harm to other entries.
    for (const auto& [key, value] : cases) store.set(key, value);
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.has(key));
        // Compares whole strings with their lengths: the value "a\0b" has 3 bytes, and one cut at
        // the zero byte would have 1.
        EXPECT_EQ(store.get(key), value);
    }
    EXPECT_FALSE(store.has("never written"));
    // A missing key gives nullopt, which is not the same as the stored empty string of the "empty"
    // case.
    EXPECT_EQ(store.get("never written"), std::nullopt);
}

TEST_F(SqliteKeyValueStoreTest, SetReplacesRemoveAndRemoveAllDelete) {
    SqliteKeyValueStore store(file);
    store.set("a", "1");
    store.set("a", "2");
    store.set("b", "3");
    EXPECT_EQ(store.get("a"), "2");

    store.remove("a");
    // Removing a missing key has to pass without an exception and leave "b" alone.
    store.remove("not there");
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.get("b"), "3");

    store.removeAll();
    EXPECT_FALSE(store.has("b"));
    // The same open store must still take values after it was emptied.
    store.set("c", "after clearing");
    EXPECT_EQ(store.get("c"), "after clearing");
}

TEST_F(SqliteKeyValueStoreTest, ReopenKeepsValuesAndCreatesMissingFolders) {
    // The test makes neither "a" nor "b" itself, so opening the store has to create both.
    std::filesystem::path nested = folder / "a" / "b" / "save.db";
    {
        SqliteKeyValueStore store(nested);
        store.set("DiamondQuantity", "40");
        store.set("gone", "x");
        store.remove("gone");
    }
    SqliteKeyValueStore reopened(nested);
    EXPECT_EQ(reopened.get("DiamondQuantity"), "40");
    EXPECT_FALSE(reopened.has("gone"));
    EXPECT_TRUE(folder.namesStartingWith("save.db.damaged").empty());
}

TEST_F(SqliteKeyValueStoreTest, ValueSurvivesKillingTheProcessRightAfterSet) {
    ASSERT_TRUE(setInKilledChild(file, "coinQuantity", "987654"));
    // The commit lives only in the WAL: this is the path a killed game takes.
    EXPECT_TRUE(std::filesystem::exists(folder / "save.db-wal"));

    // The killed child closed nothing, so this opening has to recover the value from the log it
    // left.
    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.get("coinQuantity"), "987654");
}

TEST_F(SqliteKeyValueStoreTest, EmptyFileIsAFreshStoreNotADamagedOne) {
    // SQLite takes a file of zero bytes as a new database, so there is no header that could be
    // wrong.
    ScratchFolder::write(file, "");
    SqliteKeyValueStore store(file);
    store.set("k", "v");
    EXPECT_EQ(store.get("k"), "v");
    EXPECT_TRUE(folder.namesStartingWith("save.db.damaged").empty());
    EXPECT_FALSE(engine::Log::contains("damaged"));
}

// One way to ruin the file of a closed store. The name becomes part of the test's name, and a
// plain function pointer is enough because the lambdas below capture nothing.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

class SqliteKeyValueStoreDamageTest : public SqliteKeyValueStoreTest,
                                      public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteKeyValueStoreDamageTest, DamagedFileIsMovedAsideAndAnEmptyStoreOpens) {
    {
        SqliteKeyValueStore store(file);
        // 50 values of 300 bytes make 15,000 bytes, so the file grows beyond the 8192 bytes that
        // BrokenPages asks for.
        for (int i = 0; i < 50; ++i) store.set("key" + std::to_string(i), std::string(300, 'v'));
    }
    GetParam().damage(file);
    // Read after the damage and before the next opening, since the moved copy must hold exactly
    // these bytes.
    std::string damagedBytes = ScratchFolder::read(file);

    SqliteKeyValueStore store(file);
    EXPECT_FALSE(store.has("key1"));
    store.set("fresh", "start");
    EXPECT_EQ(store.get("fresh"), "start");

    std::vector<std::string> moved = folder.namesStartingWith("save.db.damaged-");
    // ASSERT rather than EXPECT, because moved[0] is read next and must exist.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ScratchFolder::read(folder / moved[0]), damagedBytes);
    EXPECT_TRUE(engine::Log::contains("the saved game file " + file.string() + " was damaged"));
    EXPECT_TRUE(engine::Log::contains("it was moved to " + (folder / moved[0]).string() +
                                      " and the game starts with an empty store"));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SqliteKeyValueStoreDamageTest,
    ::testing::Values(
        DamageCase{"NotADatabase",
                   [](const std::filesystem::path& file) {
                       // The piece is 20 bytes long and goes in whole, so 410 rounds end at 8200
                       // bytes.
                       std::string garbage;
                       while (garbage.size() < 8192) garbage += "not a saved game \x01\xfe ";
                       ScratchFolder::write(file, garbage);
                   }},
        // A valid header over broken pages: only the integrity check at open finds it.
        DamageCase{"BrokenPages",
                   [](const std::filesystem::path& file) {
                       std::string bytes = ScratchFolder::read(file);
                       ASSERT_GT(bytes.size(), 8192u);
                       // The first 4096 bytes, with SQLite's header in them, stay as they were,
                       // and the length of the file does not change.
                       for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = '\xff';
                       ScratchFolder::write(file, bytes);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteKeyValueStoreTest, WalOfADamagedFileIsNotReplayedIntoTheFreshStore) {
    {
        SqliteKeyValueStore store(file);
        store.set("coinQuantity", "1");
    }
    // The killed writer leaves a WAL with the changed table pages only; the file's own first page
    // is then ruined, so the pair is damaged.
    ASSERT_TRUE(setInKilledChild(file, "coinQuantity", "5"));
    ASSERT_TRUE(std::filesystem::exists(folder / "save.db-wal"));
    std::string bytes = ScratchFolder::read(file);
    // SQLite's header takes up the first 100 bytes, so the file no longer passes for a database
    // while the log beside it is still whole.
    for (std::size_t i = 0; i < 100; ++i) bytes[i] = '\x07';
    ScratchFolder::write(file, bytes);

    {
        // If the old log stayed under its name, SQLite could apply it to the new file and
        // coinQuantity would be back.
        SqliteKeyValueStore store(file);
        EXPECT_FALSE(store.has("coinQuantity"));
        store.set("fresh", "1");
    }
    // Opened a second time because a log left behind could also come in at a later opening.
    SqliteKeyValueStore reopened(file);
    EXPECT_FALSE(reopened.has("coinQuantity"));
    EXPECT_EQ(reopened.get("fresh"), "1");
    EXPECT_EQ(folder.namesStartingWith("save.db.damaged-").size(), 1u);
}

TEST_F(SqliteKeyValueStoreTest, RepeatedDamageKeepsEveryEarlierCopy) {
    for (int round = 0; round < 3; ++round) {
        ScratchFolder::write(file,
                             "garbage round " + std::to_string(round) + std::string(600, '#'));
        // The constructor alone finds the damage and moves the file. The store closes at the end
        // of the round, so the next round writes its garbage over a closed file.
        SqliteKeyValueStore store(file);
    }
    std::vector<std::string> moved = folder.namesStartingWith("save.db.damaged-");
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> contents;
    for (const std::string& name : moved) contents.push_back(ScratchFolder::read(folder / name));
    // Sorted by content, so the check does not depend on how the names of the copies sort.
    std::sort(contents.begin(), contents.end());
    for (int round = 0; round < 3; ++round) {
        // rfind with position 0 can match at the start only, so 0 means that the copy begins with
        // its round's text.
        EXPECT_EQ(contents[round].rfind("garbage round " + std::to_string(round), 0), 0u);
    }
}

TEST_F(SqliteKeyValueStoreTest, UnopenablePathThrowsAndIsNotMovedAside) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    // A path that cannot be opened is not treated as damage: the caller gets the exception and the
    // folder stays in its place.
    EXPECT_THROW(SqliteKeyValueStore store(file), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(folder.namesStartingWith("save.db.damaged").empty());
}
