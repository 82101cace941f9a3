#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/StorageSync.h"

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

constexpr const char* kKeeping = "keeping changes in memory until it can be written";

// Failures that may mean the file itself is bad, as opposed to the disk, a lock or the folder. A
// read-only folder also gives CANTOPEN (no -shm can be made there), so only these two are sure.
bool IsBadFile(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}
bool IsDamaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Count(std::size_t n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// The file's URI, opened without locks or a -shm: only for reading a file nothing can write now.
std::string ImmutableUri(const std::string& path) {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  std::string uri = "file://";
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char c : error ? path : absolute) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += {'%', kHex[c >> 4], kHex[c & 0xF]};
    }
  }
  return uri + "?immutable=1";
}

// The files SQLite keeps beside the database; each is opened read-write and would follow a link.
const std::vector<std::string> kNeighbours = {"-wal", "-shm", "-journal"};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// SQLite's column affinity of a declared type.
enum class Affinity { integer, text, blob, real, numeric };

Affinity AffinityOf(const std::string& declared) {
  const std::string type = Upper(declared);
  const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  if (has("INT")) return Affinity::integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::text;
  if (has("BLOB") || type.empty()) return Affinity::blob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::real;
  return Affinity::numeric;
}

std::string Describe(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    const char* message = sqlite3_errmsg(db);
    if (message != nullptr && text != message) text += std::string(" (") + message + ")";
  }
  return text;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// Why an existing prefs table is not one the store can use ("" when it is, or when there is none
// yet). The store needs a text primary key compared byte for byte (so an upsert replaces), a value
// column without affinity (so "12" stays a string) and nothing else: another column, a trigger, a
// unique index or a CHECK could make every write fail.
std::string ShapeProblem(sqlite3* db, int& rc, bool& hasTable) {
  hasTable = false;
  std::string type, sql;
  {
    Statement find(db, "SELECT type, sql FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE");
    rc = find.ok() ? sqlite3_step(find.get()) : find.prepareCode();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return "cannot be read";
    if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
      return "";
    }
    type = ColumnText(find.get(), 0);
    sql = ColumnText(find.get(), 1);
  }
  rc = SQLITE_OK;
  hasTable = true;
  if (type != "table") return "has a prefs table of another shape (a " + type + ")";
  std::vector<std::string> columns;
  bool isKeyRight = false, isValueRight = false;
  {
    Statement info(db, "PRAGMA table_xinfo(prefs)");
    while (info.ok() && sqlite3_step(info.get()) == SQLITE_ROW) {
      const std::string name = Upper(ColumnText(info.get(), 1));
      const std::string declared = ColumnText(info.get(), 2);
      const Affinity affinity = AffinityOf(declared);
      const int primaryKeyPart = sqlite3_column_int(info.get(), 5);
      const int hidden = sqlite3_column_int(info.get(), 6);
      columns.push_back(ColumnText(info.get(), 1) + (declared.empty() ? "" : " " + declared) +
                        (primaryKeyPart != 0 ? " PRIMARY KEY" : "") + (hidden != 0 ? " GENERATED" : ""));
      if (hidden != 0) continue;
      if (name == "KEY") isKeyRight = affinity == Affinity::text && primaryKeyPart == 1;
      if (name == "VALUE") isValueRight = affinity == Affinity::blob && primaryKeyPart == 0;
    }
  }
  std::string list;
  for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + column;
  if (columns.size() != 2 || !isKeyRight || !isValueRight) return "has a prefs table of another shape (" + list + ")";
  const char* collation = nullptr;
  if (sqlite3_table_column_metadata(db, "main", "prefs", "key", nullptr, &collation, nullptr, nullptr, nullptr) !=
          SQLITE_OK ||
      collation == nullptr || Upper(collation) != "BINARY") {
    return "has a prefs table of another shape (the key is not compared byte for byte)";
  }
  {
    Statement triggers(db,
                       "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND "
                       "tbl_name = 'prefs' COLLATE NOCASE");
    if (triggers.ok() && sqlite3_step(triggers.get()) == SQLITE_ROW && sqlite3_column_int(triggers.get(), 0) > 0) {
      return "has a prefs table of another shape (with a trigger)";
    }
  }
  {
    Statement indexes(db, "PRAGMA index_list(prefs)");
    while (indexes.ok() && sqlite3_step(indexes.get()) == SQLITE_ROW) {
      if (sqlite3_column_int(indexes.get(), 2) != 0 && ColumnText(indexes.get(), 3) != "pk") {
        return "has a prefs table of another shape (with a unique index)";
      }
    }
  }
  // Both columns are known by now, so CHECK can only start a constraint.
  if (Upper(sql).find("CHECK") != std::string::npos) return "has a prefs table of another shape (with a CHECK)";
  return "";
}

}  // namespace

PreferenceStore::PreferenceStore() : isInMemory(true) {
  std::string problem;
  if (OpenDatabase(problem, Access::ReadWrite, true) != SQLITE_OK) {
    Log::Error("preferences: the in-memory store " + problem);
    CloseDatabase();
  }
}

PreferenceStore::PreferenceStore(const std::string& filePath) : path(filePath) {
  if (path.empty()) {
    Log::Error("preferences: no file to keep them in; keeping values in memory only");
    return;
  }
  // A link at the database or beside it would have SQLite write wherever it points, and a FIFO
  // would stall the open: such a file is set aside unopened, like a damaged one. A folder, or a path
  // that cannot be looked at, is left alone.
  const EntryKind kind = EntryKindOf(path);
  if (kind == EntryKind::Folder || kind == EntryKind::Unknown) {
    Log::Error("preferences: cannot use '" + path + "': it " + EntryProblem(kind) + "; " + kKeeping);
    return;
  }
  std::string problem = EntriesProblem();
  if (problem.empty()) {
    const int rc = OpenDatabase(problem, Access::ReadWrite, true);
    if (rc == SQLITE_OK) return;
    CloseDatabase();
    values.clear();
    if (!IsDamaged(rc)) {
      // A full disk, a read-only folder or a lock held by another copy of the game: the file itself
      // may be sound, so what it holds is read and nothing is moved.
      std::string readProblem;
      const int readRc = ReadWithoutWriting(readProblem);
      if (readRc == SQLITE_OK) {
        Log::Error("preferences: '" + path + "' " + problem + ", so it cannot be written now; " +
                   Count(values.size(), "value") +
                   " read from it, and changes are kept in memory until it can be written");
        return;
      }
      const bool isBad = IsBadFile(rc) && IsBadFile(readRc) && EntryKindOf(path) == EntryKind::RegularFile;
      if (!isBad) {
        Log::Error("preferences: cannot use '" + path + "': it " + problem + "; " + kKeeping);
        return;
      }
      problem = readProblem;
    }
  }
  std::string moveProblem;
  const std::optional<std::string> aside = SetAside(path, kNeighbours, moveProblem);
  if (!aside) {
    isSetAsideDue = true;
    Log::Error("preferences: '" + path + "' " + problem + " and cannot be moved aside yet (" + moveProblem + "); " +
               kKeeping);
    return;
  }
  Log::Error("preferences: '" + path + "' " + problem + "; moved to '" + *aside + "' and starting a fresh store");
  std::string again;
  if (OpenDatabase(again, Access::ReadWrite, true) != SQLITE_OK) {
    Log::Error("preferences: cannot use '" + path + "': it " + again + "; " + kKeeping);
    CloseDatabase();
    values.clear();
  }
}

PreferenceStore::~PreferenceStore() {
  // A last try for changes kept in memory, which are lost otherwise; nothing may escape a destructor.
  try {
    if (state() == StoreState::CannotSave && (!unsaved.empty() || isClearUnsaved) && !SaveUnsaved()) {
      Log::Error("preferences: " + Count(unsaved.size(), "change") + " could not be saved to '" + path + "'");
    }
  } catch (...) {
  }
  CloseDatabase();
}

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

StoreState PreferenceStore::state() const {
  if (isInMemory) return StoreState::InMemory;
  return db != nullptr ? StoreState::Saving : StoreState::CannotSave;
}

// Why the database or a file beside it must not be opened ("" when they may).
std::string PreferenceStore::EntriesProblem() const {
  const EntryKind kind = EntryKindOf(path);
  std::string problem = kind == EntryKind::Missing ? "" : EntryProblem(kind);
  for (const std::string& suffix : kNeighbours) {
    const EntryKind besideKind = EntryKindOf(path + suffix);
    if (problem.empty() && besideKind != EntryKind::Missing && besideKind != EntryKind::RegularFile) {
      problem = "has '" + path + suffix + "' beside it, which " + EntryProblem(besideKind);
    }
  }
  return problem;
}

// Opens path (or an in-memory database), checks it and, when isLoading, reads every value. Only
// ReadWrite prepares the file for writing (WAL, the prefs table). On failure returns the SQLite
// code and sets problem to what went wrong, to follow the file's name ("is not a database ...");
// the connection is left for the caller to close.
int PreferenceStore::OpenDatabase(std::string& problem, Access access, bool isLoading) {
  std::string target = isInMemory ? ":memory:" : path;
  // NOFOLLOW also refuses a link planted after the look the constructor took.
  int flags = SQLITE_OPEN_NOFOLLOW;
  switch (access) {
    case Access::ReadWrite: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Access::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Access::Immutable:
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      target = ImmutableUri(path);
      break;
  }
  int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
  auto fail = [&](const std::string& what) {
    problem = ((rc & 0xff) == SQLITE_NOTADB ? std::string("is not a database") : what) + " (" + Describe(db, rc) + ")";
    return rc;
  };
  if (rc != SQLITE_OK) return fail("cannot be opened");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Checked before anything is written, so a file set aside is kept as it was found.
  {
    Statement check(db, "PRAGMA quick_check(3)");
    rc = check.prepareCode();
    if (!check.ok()) return fail("cannot be checked");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail("cannot be checked");
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
      std::string report = verdict.empty() ? "no verdict" : verdict;
      for (int row = 0; row < 2 && sqlite3_step(check.get()) == SQLITE_ROW; ++row) {
        report += " " + ColumnText(check.get(), 0);
      }
      std::replace(report.begin(), report.end(), '\n', ' ');
      problem = "failed its integrity check (" + report + ")";
      return SQLITE_CORRUPT;
    }
  }
  bool hasTable = false;
  if (std::string shape = ShapeProblem(db, rc, hasTable); !shape.empty()) {
    if (rc != SQLITE_OK) return fail(shape);
    problem = shape;
    return SQLITE_CORRUPT;  // kept under the corrupt name like a damaged file
  }
  if (access == Access::ReadWrite) {
    // WAL keeps a crash mid-write from touching committed data; FULL syncs each commit to disk.
    rc = sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL;"
                      "PRAGMA synchronous=FULL;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail("cannot be set up");
    hasTable = true;
  }
  if (isLoading && hasTable) {
    rc = LoadAll();
    if (rc != SQLITE_OK) return fail("cannot be read");
  }
  return SQLITE_OK;
}

// Reads the file's values with a connection that writes nothing, then closes it.
int PreferenceStore::ReadWithoutWriting(std::string& problem) {
  int rc = OpenDatabase(problem, Access::ReadOnly, true);
  if (rc != SQLITE_OK && !IsDamaged(rc)) {
    // A WAL database is read through its -shm, which a read-only folder cannot hold and a full disk
    // cannot grow; as immutable it reads from the main file alone, without one.
    CloseDatabase();
    values.clear();
    rc = OpenDatabase(problem, Access::Immutable, true);
    std::error_code error;
    if (rc == SQLITE_OK && std::filesystem::file_size(path + "-wal", error) > 0 && !error) {
      Log::Warning("preferences: '" + path + "-wal' cannot be read now; the last values saved before the game " +
                   "stopped may be missing until it can");
    }
  }
  CloseDatabase();
  if (rc != SQLITE_OK) values.clear();
  return rc;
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
        default: Log::Warning("preferences: value of '" + key + "' is neither integer nor text; ignored");
      }
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PreferenceStore::CloseDatabase() {
  if (db != nullptr) sqlite3_close_v2(db);
  db = nullptr;
}

void PreferenceStore::StopSaving(const std::string& what) {
  if (isInMemory) {
    Log::Error("preferences: " + what + "; keeping values in memory only from now on");
  } else {
    Log::Error("preferences: " + what + "; keeping changes in memory until '" + path + "' can be written");
  }
  CloseDatabase();
}

// One upsert (or deletion, for nullptr) on the open database; SQLITE_OK when it is done.
int PreferenceStore::Put(const std::string& key, const Value* value) {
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
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PreferenceStore::Write(const std::string& key, const Value* value) {
  if (db == nullptr) {
    if (isInMemory || path.empty()) return;
    unsaved.insert(key);
    SaveUnsaved();
    return;
  }
  const int rc = Put(key, value);
  if (rc == SQLITE_OK) {
    StorageSync::Committed();
    return;
  }
  if (!isInMemory) unsaved.insert(key);
  StopSaving("writing '" + key + "' failed: " + Describe(db, rc));
}

// Reopens the file for writing and writes every change it lacks in one transaction. False, with the
// store still unable to save, when that fails; the failure was logged when saving stopped.
bool PreferenceStore::SaveUnsaved() {
  if (isInMemory || path.empty() || db != nullptr) return db != nullptr;
  const EntryKind kind = EntryKindOf(path);
  if (kind == EntryKind::Folder || kind == EntryKind::Unknown) return false;
  if (isSetAsideDue) {
    std::string moveProblem;
    const std::optional<std::string> aside = SetAside(path, kNeighbours, moveProblem);
    if (!aside) return false;
    isSetAsideDue = false;
    Log::Error("preferences: the damaged '" + path + "' is moved to '" + *aside + "' now; starting a fresh store");
    for (const auto& entry : values) unsaved.insert(entry.first);
  } else if (!EntriesProblem().empty()) {
    return false;  // a link or FIFO appeared since the open: never written through
  }
  std::string problem;
  int rc = OpenDatabase(problem, Access::ReadWrite, false);
  if (rc == SQLITE_OK) rc = WriteUnsaved();
  if (rc != SQLITE_OK) {
    CloseDatabase();
    return false;
  }
  StorageSync::Committed();
  Log::Info("preferences: '" + path + "' can be written again; " + Count(unsaved.size(), "change") +
            " kept in memory saved");
  unsaved.clear();
  isClearUnsaved = false;
  return true;
}

int PreferenceStore::WriteUnsaved() {
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && isClearUnsaved) rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  for (auto key = unsaved.begin(); rc == SQLITE_OK && key != unsaved.end(); ++key) {
    const auto it = values.find(*key);
    rc = Put(*key, it != values.end() ? &it->second : nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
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
  if (db != nullptr) {
    const int rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      StorageSync::Committed();
      return;
    }
    StopSaving("deleting every key failed: " + Describe(db, rc));
    if (!isInMemory) {
      unsaved.clear();
      isClearUnsaved = true;
    }
    return;
  }
  if (isInMemory || path.empty()) return;
  unsaved.clear();
  isClearUnsaved = true;
  SaveUnsaved();
}

}  // namespace platform
