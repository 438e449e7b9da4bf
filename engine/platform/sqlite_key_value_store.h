#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The device store on an SQLite file: one row per key in WAL mode, each set committed on its own,
// so a value is kept even when the process is killed right after the call returns. A power cut
// may lose the last few sets but never leaves a half-written file. Main thread only.
class SqliteKeyValueStore : public KeyValueStore {
  public:
    // Opens the store at `file`, creating it and its folder when missing. A file that is not a
    // database, fails its quick check or has another layout is moved aside as
    // "<file>.damaged-<UTC time>" (with its WAL), the move is logged, and an empty store is opened
    // in its place. Throws std::runtime_error only when no store can be opened at all (unwritable
    // folder, a folder in the file's place, held by another process).
    explicit SqliteKeyValueStore(std::filesystem::path file);
    ~SqliteKeyValueStore() override;

    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // Every operation throws std::runtime_error when SQLite fails (disk full, I/O error): a lost
    // write must not pass for a saved one, and a failed read must not pass for a missing key, which
    // the game would answer by starting over.
    std::optional<std::string> get(const std::string& key) const override;
    void set(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) const override;
    void remove(const std::string& key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

    const std::filesystem::path& file() const { return file_; }

  private:
    // Opens the file; on any failure closes what it had opened and throws.
    void open();
    void openFile();
    void close();
    std::filesystem::path moveAside();
    void exec(const char* sql);
    void checkIntegrity();
    sqlite3_stmt* prepare(const char* sql);
    [[noreturn]] void fail(const char* what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
};

}  // namespace engine
