#include "engine/platform/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kClassName = "SqliteKeyValueStore";

// Raised while opening when the file itself is unusable; the constructor answers it by moving the
// file aside. Every other failure (permissions, locks, I/O) leaves the file where it is.
class DamagedFile : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Leaves the statement ready for its next use whichever way the caller returns.
class Reset {
  public:
    explicit Reset(sqlite3_stmt* statement) : statement_(statement) {}
    ~Reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Reset(const Reset&) = delete;
    Reset& operator=(const Reset&) = delete;

  private:
    sqlite3_stmt* statement_;
};

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.has_parent_path()) {
        std::error_code ignored;  // a folder that cannot be made shows up as a failed open
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    try {
        open();
    } catch (const DamagedFile& damage) {
        std::filesystem::path moved = moveAside();
        Log::write(kClassName, "the saved game file " + file_.string() + " was damaged (" +
                                   damage.what() + "); it was moved to " + moved.string() +
                                   " and the game starts with an empty store");
        open();
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    close();
}

void SqliteKeyValueStore::open() {
    try {
        openFile();
    } catch (...) {
        close();
        throw;
    }
}

void SqliteKeyValueStore::openFile() {
    int code =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        if (isDamage(code)) throw DamagedFile(reason);
        throw std::runtime_error("the saved game file " + file_.string() +
                                 " cannot be opened: " + reason);
    }
    // A second copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 2000);
    // The first statement that reads the file: a file that is not a database fails here.
    checkIntegrity();
    exec("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL syncs at checkpoints only; a commit still reaches the file system before
    // the call returns, which is what survives a killed process.
    exec("PRAGMA synchronous=NORMAL");
    exec("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    get_ = prepare("SELECT value FROM entries WHERE key = ?1");
    set_ = prepare(
        "INSERT INTO entries (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    has_ = prepare("SELECT 1 FROM entries WHERE key = ?1");
    remove_ = prepare("DELETE FROM entries WHERE key = ?1");
    removeAll_ = prepare("DELETE FROM entries");
    keys_ = prepare("SELECT key FROM entries");
}

void SqliteKeyValueStore::close() {
    for (sqlite3_stmt** statement : {&get_, &set_, &has_, &remove_, &removeAll_, &keys_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteKeyValueStore::checkIntegrity() {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    std::string verdict;
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    std::string reason = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    if (code == SQLITE_ROW) {
        // The report spans lines; the log line stays one line.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        if (verdict != "ok") throw DamagedFile("quick check: " + verdict);
        return;
    }
    if (isDamage(code)) throw DamagedFile(reason);
    throw std::runtime_error("the saved game file " + file_.string() +
                             " cannot be read: " + reason);
}

void SqliteKeyValueStore::exec(const char* sql) {
    int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return;
    std::string reason = sqlite3_errmsg(db_);
    if (isDamage(code)) throw DamagedFile(reason);
    throw std::runtime_error("the saved game file " + file_.string() +
                             " cannot be opened: " + reason);
}

sqlite3_stmt* SqliteKeyValueStore::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) return statement;
    std::string reason = sqlite3_errmsg(db_);
    // A plain error here means the table exists with other columns: a database, but not ours.
    if (isDamage(code) || code == SQLITE_ERROR) throw DamagedFile(reason);
    throw std::runtime_error("the saved game file " + file_.string() +
                             " cannot be opened: " + reason);
}

std::filesystem::path SqliteKeyValueStore::moveAside() {
    std::string base = ".damaged-" + utcStamp();
    std::filesystem::path target = withSuffix(file_, base);
    // Never overwrite the copy of an earlier damage in the same second.
    for (int n = 2; std::filesystem::exists(target); ++n) {
        target = withSuffix(file_, base + "-" + std::to_string(n));
    }
    std::error_code error;
    std::filesystem::rename(file_, target, error);
    if (error) {
        throw std::runtime_error("the saved game file " + file_.string() +
                                 " is damaged and cannot be moved aside: " + error.message());
    }
    // The WAL travels with its file, under the name SQLite pairs it by. Left behind, it would be
    // replayed into the fresh store.
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = withSuffix(file_, companion);
        if (!std::filesystem::exists(from)) continue;
        std::filesystem::rename(from, withSuffix(target, companion), error);
        if (error) std::filesystem::remove(from, error);
        if (error) {
            throw std::runtime_error("the damaged saved game's " + from.string() +
                                     " cannot be moved aside: " + error.message());
        }
    }
    return target;
}

void SqliteKeyValueStore::fail(const char* what) const {
    throw std::runtime_error(std::string(kClassName) + ": " + what + " the saved game file " +
                             file_.string() + " failed: " + sqlite3_errmsg(db_));
}

std::optional<std::string> SqliteKeyValueStore::get(const std::string& key) const {
    Reset reset(get_);
    bindText(get_, 1, key);
    int code = sqlite3_step(get_);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) fail("reading");
    // Bytes, not a C string: a value may hold a zero byte.
    const char* text = static_cast<const char*>(sqlite3_column_blob(get_, 0));
    int size = sqlite3_column_bytes(get_, 0);
    return std::string(text ? text : "", static_cast<std::size_t>(size));
}

void SqliteKeyValueStore::set(const std::string& key, const std::string& value) {
    Reset reset(set_);
    bindText(set_, 1, key);
    bindText(set_, 2, value);
    if (sqlite3_step(set_) != SQLITE_DONE) fail("writing");
}

bool SqliteKeyValueStore::has(const std::string& key) const {
    Reset reset(has_);
    bindText(has_, 1, key);
    int code = sqlite3_step(has_);
    if (code != SQLITE_ROW && code != SQLITE_DONE) fail("reading");
    return code == SQLITE_ROW;
}

void SqliteKeyValueStore::remove(const std::string& key) {
    Reset reset(remove_);
    bindText(remove_, 1, key);
    if (sqlite3_step(remove_) != SQLITE_DONE) fail("writing");
}

void SqliteKeyValueStore::removeAll() {
    Reset reset(removeAll_);
    if (sqlite3_step(removeAll_) != SQLITE_DONE) fail("writing");
}

std::vector<std::string> SqliteKeyValueStore::keys() const {
    Reset reset(keys_);
    std::vector<std::string> names;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(keys_)) == SQLITE_ROW) {
        const char* text = static_cast<const char*>(sqlite3_column_blob(keys_, 0));
        names.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(keys_, 0)));
    }
    if (code != SQLITE_DONE) fail("reading");
    return names;
}

}  // namespace engine
