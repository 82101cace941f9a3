#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Waits this long for a lock held by another copy of the game before a write fails.
constexpr int kBusyTimeoutMs = 250;

std::unique_ptr<PreferenceStore>& Installed() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

// Owns one prepared statement.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc == SQLITE_OK; }
  int prepareCode() const { return rc; }
  sqlite3_stmt* get() const { return stmt; }

 private:
  sqlite3_stmt* stmt = nullptr;
  int rc = SQLITE_OK;
};

// Failures that mean the file itself is bad, as opposed to the disk, a lock or the folder.
bool IsBadFile(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_PERM;
}

std::string Describe(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    const char* message = sqlite3_errmsg(db);
    if (message != nullptr && text != message) text += std::string(" (") + message + ")";
  }
  return text;
}

}  // namespace

PreferenceStore::PreferenceStore() {
  if (OpenDatabase() != SQLITE_OK) CloseDatabase();
}

PreferenceStore::PreferenceStore(const std::string& filePath) : path(filePath) {
  if (path.empty()) {
    Log::Error("preferences: no file given; keeping values in memory only");
  } else if (const int rc = OpenDatabase(); rc != SQLITE_OK) {
    std::error_code ec;
    // A lock held by another copy of the game or a full disk is no reason to give up the file.
    if (IsBadFile(rc) && std::filesystem::is_regular_file(path, ec) && MoveAside()) {
      values.clear();
      if (OpenDatabase() == SQLITE_OK) return;
    }
    Log::Error("preferences: cannot use '" + path + "'; keeping values in memory only");
    CloseDatabase();
  }
}

PreferenceStore::~PreferenceStore() { CloseDatabase(); }

PreferenceStore& PreferenceStore::Current() {
  auto& store = Installed();
  if (!store) {
    Log::Warning("preferences: no store opened; using a fresh in-memory store");
    store = std::make_unique<PreferenceStore>();
  }
  return *store;
}

PreferenceStore& PreferenceStore::OpenFile(const std::string& filePath) {
  auto& store = Installed();
  store.reset();  // close the old file before opening, in case it is the same one
  store = std::make_unique<PreferenceStore>(filePath);
  return *store;
}

PreferenceStore& PreferenceStore::OpenInMemory() {
  auto& store = Installed();
  store = std::make_unique<PreferenceStore>();
  return *store;
}

void PreferenceStore::CloseCurrent() { Installed().reset(); }

// Opens path (or an in-memory database), prepares it and reads every value. On failure logs
// what went wrong and returns the SQLite code, with the connection left for the caller to close.
int PreferenceStore::OpenDatabase() {
  const std::string target = path.empty() ? ":memory:" : path;
  int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const char* step) {
    Log::Error("preferences: " + std::string(step) + " failed for '" + target + "': " + Describe(db, rc));
    return rc;
  };
  if (rc != SQLITE_OK) return fail("open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // WAL keeps a crash mid-write from touching committed data; FULL syncs each commit to disk.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("setup");
  {
    Statement check(db, "PRAGMA quick_check(3)");
    rc = check.prepareCode();
    if (!check.ok()) return fail("integrity check");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail("integrity check");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string(verdict) != "ok") {
      std::string report = verdict != nullptr ? verdict : "no verdict";
      for (int row = 0; row < 2 && sqlite3_step(check.get()) == SQLITE_ROW; ++row) {
        const auto* more = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        report += std::string(" ") + (more != nullptr ? more : "");
      }
      std::replace(report.begin(), report.end(), '\n', ' ');
      Log::Error("preferences: integrity check failed for '" + target + "': " + report);
      return SQLITE_CORRUPT;
    }
  }
  return LoadAll();
}

int PreferenceStore::LoadAll() {
  Statement select(db, "SELECT key, value FROM prefs");
  int rc = select.prepareCode();
  if (select.ok()) {
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
      std::string key(keyText != nullptr ? keyText : "", sqlite3_column_bytes(select.get(), 0));
      switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 n = sqlite3_column_int64(select.get(), 1);
          if (n < INT_MIN || n > INT_MAX) {
            Log::Warning("preferences: value of '" + key + "' is out of integer range; ignored");
          } else {
            values[key] = static_cast<int>(n);
          }
          break;
        }
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
          values[key] = std::string(text != nullptr ? text : "", sqlite3_column_bytes(select.get(), 1));
          break;
        }
        default:
          Log::Warning("preferences: value of '" + key + "' is neither integer nor text; ignored");
      }
    }
  }
  if (rc != SQLITE_DONE) {
    Log::Error("preferences: reading '" + path + "' failed: " + Describe(db, rc));
    return rc;
  }
  return SQLITE_OK;
}

void PreferenceStore::CloseDatabase() {
  if (db != nullptr) sqlite3_close_v2(db);
  db = nullptr;
}

// Renames the bad file and its journal files out of the way; nothing is deleted, so the old data
// can still be looked at.
bool PreferenceStore::MoveAside() {
  CloseDatabase();
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string aside = path + ".corrupt";
  for (int n = 1; fs::exists(aside, ec) && n <= 1000; ++n) aside = path + ".corrupt." + std::to_string(n);
  if (!fs::exists(aside, ec)) fs::rename(path, aside, ec);
  else ec = std::make_error_code(std::errc::file_exists);
  if (ec) {
    Log::Error("preferences: cannot move '" + path + "' aside: " + ec.message());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
  }
  Log::Error("preferences: '" + path + "' is corrupt or unreadable; moved to '" + aside +
             "' and starting a fresh store");
  return true;
}

void PreferenceStore::Fail(const std::string& what) {
  Log::Error("preferences: " + what + "; keeping values in memory only from now on");
  CloseDatabase();
}

void PreferenceStore::Write(const std::string& key, const Value* value) {
  if (db == nullptr) return;
  Statement statement(db, value != nullptr ? "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)"
                                           : "DELETE FROM prefs WHERE key = ?1");
  int rc = statement.prepareCode();
  if (statement.ok()) {
    sqlite3_bind_text(statement.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* n = value != nullptr ? std::get_if<int>(value) : nullptr) {
      sqlite3_bind_int(statement.get(), 2, *n);
    } else if (const auto* s = value != nullptr ? std::get_if<std::string>(value) : nullptr) {
      sqlite3_bind_text(statement.get(), 2, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    }
    rc = sqlite3_step(statement.get());
  }
  if (rc != SQLITE_DONE) Fail("writing '" + key + "' failed: " + Describe(db, rc));
}

bool PreferenceStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

int PreferenceStore::GetInt(const std::string& key, int def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (const int* n = std::get_if<int>(&it->second)) return *n;
  Log::Warning("preferences: '" + key + "' holds a string, read as an integer; using the default");
  return def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  Log::Warning("preferences: '" + key + "' holds an integer, read as a string; using the default");
  return def;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  Value& slot = values[key];
  slot = value;
  Write(key, &slot);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Value& slot = values[key];
  slot = value;
  Write(key, &slot);
}

void PreferenceStore::DeleteKey(const std::string& key) {
  values.erase(key);
  Write(key, nullptr);  // also drops a stored value this store could not read
}

void PreferenceStore::DeleteAll() {
  values.clear();
  if (db == nullptr) return;
  const int rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail("deleting every key failed: " + Describe(db, rc));
}

}  // namespace platform
