/*
 * Keeps one SQLite connection with a cache of prepared statements, and brings its schema up to
 * date. Db::Prepare lends out a cached handle as a Statement, which is bound, stepped and read,
 * and whose destructor resets the handle for the next use. SQLite failures surface as DbError. A
 * Transaction rolls back on destruction unless Commit has succeeded. Statements and transactions
 * refer to their Db, so neither may outlive it.
 */
#include "server/Db.h"

#include <mutex>

namespace server {

Statement::~Statement() {
    // Resets but doesn't finalize, as the cache in Db owns the handle. The reset ends a read left
    // part-way, and clearing the bindings keeps this use's values out of the next one.
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

Statement& Statement::Bind(int index, std::string_view text) {
    int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_->Throw("bind", rc);
    return *this;
}

// SQLITE_STATIC makes no copy: the bytes behind text must stay alive and unchanged until the
// statement is done with them. Bind uses SQLITE_TRANSIENT, which copies at once, so a temporary
// will do there.
Statement& Statement::BindUnowned(int index, std::string_view text) {
    int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) db_->Throw("bind", rc);
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) db_->Throw("bind", rc);
    return *this;
}

Statement& Statement::BindBlob(int index, const void* data, size_t size) {
    int rc = sqlite3_bind_blob(stmt_, index, data, static_cast<int>(size), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_->Throw("bind", rc);
    return *this;
}

Statement& Statement::BindNull(int index) {
    int rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK) db_->Throw("bind", rc);
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_->Throw("step", rc);
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    // Asked for after sqlite3_column_text, which may first convert the value; the count is then
    // that of the converted text. An SQL NULL comes back as "", so use IsNull to tell the two
    // apart.
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

// Points into SQLite's own buffer, so the view ends with the next Step or with the Statement
// itself; use Text for anything kept longer.
std::string_view Statement::TextView(int column) const {
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string_view();
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Db::Db(const std::filesystem::path& file, const Options& options) {
    // SQLite's memory statistics take one process-wide lock on every allocation, which every
    // connection's thread then waits for; nothing reads them. Only possible before SQLite starts.
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so two threads must not use one Db
    // at the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (options.create) flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        throw DbError("cannot open database " + file.string() + ": " + msg, rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    Exec("PRAGMA journal_mode=WAL");
    Exec(options.synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // A per-connection setting that SQLite normally leaves off; without it the REFERENCES clauses
    // in the schema would not be enforced.
    Exec("PRAGMA foreign_keys=ON");
    // A negative cache_size is in KiB, a positive one in pages: cacheKiB 2000 becomes
    // cache_size=-2000. Zero or less keeps SQLite's default.
    if (options.cacheKiB > 0) Exec(("PRAGMA cache_size=-" + std::to_string(options.cacheKiB)).c_str());
}

Db::~Db() {
    // Comes before the close, because sqlite3_close refuses while prepared statements remain.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    if (db_) sqlite3_close(db_);
}

// Compiles each distinct SQL text once per connection. Two live Statements for the same text would
// share one handle, and the first to be destroyed would reset the other, so let one end before
// preparing that text again.
Statement Db::Prepare(const char* sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return Statement(*this, it->second);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) Throw("prepare", rc);
    cache_.emplace(sql, stmt);
    return Statement(*this, stmt);
}

void Db::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DbError(std::string("sqlite: ") + msg, rc);
    }
}

int64_t Db::Changes() const { return sqlite3_changes64(db_); }

void Db::Throw(const std::string& where, int code) const {
    throw DbError("sqlite " + where + ": " + sqlite3_errmsg(db_), code);
}

// BEGIN IMMEDIATE takes the write lock at once, so what is read inside can't be changed by another
// connection before the write; plain BEGIN takes no lock until the database is first used.
Transaction::Transaction(Db& db, bool write) : db_(db) { db_.Exec(write ? "BEGIN IMMEDIATE" : "BEGIN"); }

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.Exec("ROLLBACK");
        } catch (...) {
            // A failed rollback leaves SQLite to roll back when the connection closes.
        }
    }
}

void Transaction::Commit() {
    // If COMMIT throws, open_ stays true and the destructor rolls back.
    db_.Exec("COMMIT");
    open_ = false;
}

// Can run on every start, as its steps check whether their work is already done. The order
// matters: the triggers write to data_keys and data_bytes, which have to exist before an insert
// fires them.
void EnsureSchema(Db& db) {
    db.Exec(R"SQL(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY,
  entity_id TEXT NOT NULL UNIQUE,
  email TEXT NOT NULL,
  email_key TEXT NOT NULL UNIQUE,
  username TEXT,
  username_key TEXT UNIQUE,
  display_name TEXT,
  display_name_key TEXT UNIQUE,
  password_hash TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  last_login_ms INTEGER,
  data_version INTEGER NOT NULL DEFAULT 0,
  readonly_version INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS tokens(
  token_hash BLOB PRIMARY KEY,
  kind INTEGER NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  expires_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_by_player ON tokens(player_id);
CREATE TABLE IF NOT EXISTS user_data(
  player_id TEXT NOT NULL REFERENCES players(id),
  kind INTEGER NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  permission TEXT NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY(player_id, kind, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS key_writes(
  player_id TEXT NOT NULL,
  kind INTEGER NOT NULL,
  key TEXT NOT NULL,
  window_start_ms INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY(player_id, kind, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS title_data(
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS statistics(
  player_id TEXT NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  version INTEGER NOT NULL DEFAULT 0,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY(player_id, name)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS inventory(
  player_id TEXT NOT NULL REFERENCES players(id),
  collection TEXT NOT NULL,
  item_id TEXT NOT NULL,
  stack_id TEXT NOT NULL,
  amount INTEGER NOT NULL CHECK(amount >= 0),
  PRIMARY KEY(player_id, collection, item_id, stack_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS inventory_ops(
  player_id TEXT NOT NULL,
  idempotency_id TEXT NOT NULL,
  transaction_id TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY(player_id, idempotency_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS cloud_log(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  time_ms INTEGER NOT NULL,
  text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS faults(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  route TEXT NOT NULL,
  error_code INTEGER NOT NULL DEFAULT 0,
  delay_ms INTEGER NOT NULL DEFAULT 0,
  drop_reply INTEGER NOT NULL DEFAULT 0,
  remaining INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS server_state(
  key TEXT PRIMARY KEY,
  value INTEGER NOT NULL);
)SQL");
    // Each player's user-data totals (keys, and bytes of keys and values), kept by triggers so
    // that a quota check reads one row instead of the player's data.
    auto hasTotals = [&db] {
        auto st = db.Prepare("SELECT 1 FROM pragma_table_info('players') WHERE name = 'data_bytes'");
        return st.Step();
    };
    if (!hasTotals()) {
        Transaction tx(db, true);
        // Asked again under the write lock: another process may have added the columns between the
        // first look and BEGIN IMMEDIATE, and a second ALTER TABLE would fail.
        if (!hasTotals())
            db.Exec(R"SQL(
ALTER TABLE players ADD COLUMN data_keys INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN data_bytes INTEGER NOT NULL DEFAULT 0;
UPDATE players SET
  data_keys = (SELECT count(*) FROM user_data u WHERE u.player_id = players.id AND u.kind = 0),
  data_bytes = (SELECT coalesce(sum(length(CAST(u.key AS BLOB)) + length(CAST(u.value AS BLOB))), 0)
                FROM user_data u WHERE u.player_id = players.id AND u.kind = 0);
)SQL");
        tx.Commit();
    }
    // Only kind 0 counts. Casting to BLOB makes length count bytes, not characters. A new key of 6
    // bytes with a value of 20 adds 1 key and 26 bytes, changing that value to 30 bytes adds 10
    // more, and deleting the row takes off 36.
    db.Exec(R"SQL(
CREATE TRIGGER IF NOT EXISTS user_data_added AFTER INSERT ON user_data WHEN NEW.kind = 0 BEGIN
  UPDATE players SET data_keys = data_keys + 1,
    data_bytes = data_bytes + length(CAST(NEW.key AS BLOB)) + length(CAST(NEW.value AS BLOB))
  WHERE id = NEW.player_id;
END;
CREATE TRIGGER IF NOT EXISTS user_data_changed AFTER UPDATE ON user_data WHEN NEW.kind = 0 BEGIN
  UPDATE players SET data_bytes = data_bytes - length(CAST(OLD.key AS BLOB)) - length(CAST(OLD.value AS BLOB))
    + length(CAST(NEW.key AS BLOB)) + length(CAST(NEW.value AS BLOB))
  WHERE id = NEW.player_id;
END;
CREATE TRIGGER IF NOT EXISTS user_data_removed AFTER DELETE ON user_data WHEN OLD.kind = 0 BEGIN
  UPDATE players SET data_keys = data_keys - 1,
    data_bytes = data_bytes - length(CAST(OLD.key AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = OLD.player_id;
END;
)SQL");
    // Databases from before the access flags and the device binding were private: make them so.
    // Then those from before mail and the player record (which holds the device id) were.
    auto migrate = [&db](const char* flag, const char* sql) {
        {
            auto done = db.Prepare("SELECT 1 FROM server_state WHERE key = ?1");
            done.Bind(1, flag);
            if (done.Step()) return;
        }
        Transaction tx(db, true);
        db.Exec(sql);
        // Written in the same transaction as the change, so the flag and its work stand or fall
        // together. OR IGNORE covers another process having finished first; sql then runs a second
        // time, so it must be harmless to repeat.
        db.Prepare("INSERT OR IGNORE INTO server_state(key, value) VALUES(?1, 1)").Bind(1, flag).Run();
        tx.Commit();
    };
    migrate("private_flags",
            "UPDATE user_data SET permission = 'Private' WHERE kind = 1 AND key IN ('DeviceID', 'PlayerAccess', 'PlayerBan')");
    migrate("private_mail_and_record",
            "UPDATE user_data SET permission = 'Private' WHERE kind = 0 AND (key = 'PlayerData' OR substr(key, 1, 5) = 'Mail_')");
}

}  // namespace server
