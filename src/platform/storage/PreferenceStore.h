#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

// Whether the store's commits reach its file.
enum class StoreState {
  Saving,      // every commit is on disk when the call returns
  CannotSave,  // the file cannot be written now (a full disk, a read-only folder, a lock held too
               // long, ...): what it held was read, every change since is kept in memory, and each
               // commit tries again to write them, so a freed disk saves again without a restart
  InMemory,    // an in-memory store (tests): nothing is meant to outlive it
};

// Key/value store kept between runs: an SQLite database (WAL, synchronous=FULL) in the data folder,
// or in memory for tests. Main thread only.
//
// One value per key. Setting an integer under a key that holds a string (or the reverse) replaces
// it and its type; reading with the other type gives the default (a warning is logged), never a
// conversion: GetInt on "12" is the default, not 12. A key never written reads as the default
// (0 or ""). Reads never touch the disk: every value is read once, at open.
//
// Every write is its own committed transaction, on disk before the call returns. A database that
// fails to open because it is corrupt or unreadable, whose prefs table has another shape, or that
// is (or has beside it a -wal, -shm or -journal that is) a symbolic link or no regular file, is
// moved aside unwritten (name.corrupt, .corrupt.1, ...; a link itself, never its target) with one
// error line and a fresh one is started; one that cannot be moved aside yet is moved at the first
// commit that can. A database that cannot be written is read without writing, so the saved values
// are there, and the store is CannotSave (one error line) until a commit gets through; the same
// when a write fails later. Nothing throws or crashes.
class PreferenceStore {
 public:
  // In memory.
  PreferenceStore();
  // On the database file at path (created when missing).
  explicit PreferenceStore(const std::string& path);
  // Tries once more to save changes kept in memory.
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

  StoreState state() const;
  const std::string& filePath() const { return path; }

 private:
  using Value = std::variant<int, std::string>;
  enum class Access { ReadWrite, ReadOnly, Immutable };

  int OpenDatabase(std::string& problem, Access access, bool isLoading);  // an SQLite result code
  int ReadWithoutWriting(std::string& problem);
  int LoadAll();
  std::string EntriesProblem() const;
  void CloseDatabase();
  void Write(const std::string& key, const Value* value);  // nullptr deletes the key
  int Put(const std::string& key, const Value* value);
  bool SaveUnsaved();
  int WriteUnsaved();
  void StopSaving(const std::string& what);

  std::string path;
  bool isInMemory = false;
  sqlite3* db = nullptr;                // open read-write while the store saves (or in memory); nullptr otherwise
  std::map<std::string, Value> values;  // every value, read once at open; reads never touch disk
  // What the file still lacks while the store cannot save: these keys' values (or their deletion),
  // after a deletion of every key when isClearUnsaved.
  std::set<std::string> unsaved;
  bool isClearUnsaved = false;
  bool isSetAsideDue = false;  // the file is damaged but could not be moved aside yet
};

}  // namespace platform
