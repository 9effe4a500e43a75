#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

// A failed SQLite call. `busy` marks lock contention that outlasted the busy timeout.
class DbError : public std::runtime_error {
public:
    DbError(const std::string& what, int code)
        : std::runtime_error(what), code_(code) {}
    int Code() const { return code_; }
    bool Busy() const { return (code_ & 0xff) == SQLITE_BUSY || (code_ & 0xff) == SQLITE_LOCKED; }
    bool Constraint() const { return (code_ & 0xff) == SQLITE_CONSTRAINT; }
    // The disk refused the write (full, over a size limit, or failing).
    bool NoSpace() const { return (code_ & 0xff) == SQLITE_FULL || (code_ & 0xff) == SQLITE_IOERR; }

private:
    int code_;
};

class Db;

// A prepared statement, reset when the handle goes out of scope. Values are only ever bound,
// never spliced into the SQL text.
class Statement {
public:
    Statement(Db& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& o) noexcept : db_(o.db_), stmt_(o.stmt_) { o.stmt_ = nullptr; }
    ~Statement();

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    // Bound without a copy: the text must outlive the statement's run (a record of many KB).
    Statement& BindUnowned(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& BindBlob(int index, const void* data, size_t size);
    Statement& BindNull(int index);

    // True while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    // The column's text without a copy; valid until the next Step or the statement's end.
    std::string_view TextView(int column) const;
    int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    Db* db_;
    sqlite3_stmt* stmt_;
};

// One SQLite connection: WAL journal, a busy timeout, foreign keys on, statements cached.
class Db {
public:
    struct Options {
        int busyTimeoutMs = 5000;
        // FULL: an acknowledged write survives a power cut, not only a crash.
        bool synchronousFull = true;
        bool create = true;
        // SQLite's page cache for this connection, in KiB; 0: SQLite's default (2 MiB).
        int cacheKiB = 0;
    };
    Db(const std::filesystem::path& file, const Options& options);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // The SQL must be a constant of ours; outside values go through Bind.
    Statement Prepare(const char* sql);
    void Exec(const char* sql);  // constant statements without parameters (schema, BEGIN, COMMIT)
    int64_t Changes() const;
    [[noreturn]] void Throw(const std::string& where, int code) const;
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, sqlite3_stmt*> cache_;
};

// BEGIN (IMMEDIATE for requests that write) ... COMMIT; rolls back unless committed.
class Transaction {
public:
    Transaction(Db& db, bool write);
    ~Transaction();
    void Commit();

private:
    Db& db_;
    bool open_ = true;
};

// Creates the tables when missing. Safe to run on every open.
void EnsureSchema(Db& db);

}  // namespace server
