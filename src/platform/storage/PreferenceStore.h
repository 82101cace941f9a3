#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

// Key/value store kept between runs: an SQLite database (WAL, synchronous=FULL) in the data folder,
// or in memory for tests. Main thread only.
//
// One value per key. Setting an integer under a key that holds a string (or the reverse) replaces
// it and its type; reading with the other type gives the default (a warning is logged), never a
// conversion: GetInt on "12" is the default, not 12. A key never written reads as the default
// (0 or "").
//
// Every write is its own committed transaction, on disk before the call returns. A database that
// fails to open because it is corrupt or unreadable, whose prefs table has another shape, or that
// is (or has beside it a -wal, -shm or -journal that is) a symbolic link or no regular file, is
// moved aside unwritten (name.corrupt, .corrupt.1, ...; a link itself, never its target) with one
// error line and a fresh one is started. Any other database failure logs an error once and the
// store carries on in memory with the values it holds; nothing throws or crashes.
class PreferenceStore {
 public:
  // In memory.
  PreferenceStore();
  // On the database file at path (created when missing).
  explicit PreferenceStore(const std::string& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The store the game uses. Until one is opened it is a fresh in-memory store.
  static PreferenceStore& Current();
  // Replace Current with a store on this file / in memory and return it; the previous one closes.
  static PreferenceStore& OpenFile(const std::string& path);
  static PreferenceStore& OpenInMemory();
  // Closes Current (a later Current() starts a fresh in-memory store).
  static void CloseCurrent();

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // False once the store runs in memory only (by choice or after a failure).
  bool isPersistent() const { return db != nullptr && !path.empty(); }
  const std::string& filePath() const { return path; }

 private:
  using Value = std::variant<int, std::string>;

  int OpenDatabase(std::string& problem);  // an SQLite result code
  int LoadAll();
  void CloseDatabase();
  void Write(const std::string& key, const Value* value);  // nullptr deletes the key
  void Fail(const std::string& what);

  std::string path;
  sqlite3* db = nullptr;
  std::map<std::string, Value> values;  // every value, read once at open; reads never touch disk
};

}  // namespace platform
