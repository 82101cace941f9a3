/*
 * Drives PreferenceStore through its public calls, in memory and on real files in throwaway
 * folders, and checks what a later store on the same path reads back. The file tests mostly write
 * in an inner scope, so that the store is destroyed and its file closed, then open the path again
 * to see what was really saved. LogCapture shows which way the store handled a problem, and
 * FailingDisk turns writing off and on between calls. Where a file or link is set aside, the tests
 * also look at the renamed entry to show that it was kept.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FailingDisk.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;
using testing_support::FailingDisk;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// Counts Error lines, where Contains can only tell that one exists. A test uses it to show that a
// failure was reported once and not again at each retry.
long ErrorCount(const LogCapture& log) {
  return std::count_if(log.lines().begin(), log.lines().end(),
                       [](const LogLine& line) { return line.level == LogLevel::Error; });
}

TEST(PreferenceStore, UnwrittenKeysReadAsDefaults) {
  PreferenceStore store;
  EXPECT_FALSE(store.HasKey("totalCoins"));
  EXPECT_EQ(store.GetInt("totalCoins"), 0);
  EXPECT_EQ(store.GetString("help"), "");
  EXPECT_EQ(store.GetInt("totalCoins", 7), 7);
  EXPECT_EQ(store.GetString("help", "x"), "x");
}

// Integers and strings share one set of keys, so writing the other type replaces the value instead
// of adding a second one beside it.
TEST(PreferenceStore, IntegerAndStringUnderOneKeyLastWriteWins) {
  LogCapture log;
  PreferenceStore store;
  store.SetInt("k", 12);
  EXPECT_EQ(store.GetInt("k"), 12);
  EXPECT_EQ(store.GetString("k", "def"), "def");  // no conversion to "12"
  store.SetString("k", "34");
  EXPECT_TRUE(store.HasKey("k"));
  EXPECT_EQ(store.GetString("k"), "34");
  EXPECT_EQ(store.GetInt("k", -1), -1);  // no conversion to 34
  // The mismatched read is not silent: GetInt returns the caller's default and also leaves a
  // warning that names the key.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'k' holds a string"));
  store.DeleteKey("k");
  EXPECT_FALSE(store.HasKey("k"));
  store.SetInt("a", 1);
  store.SetString("b", "2");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a") || store.HasKey("b"));
}

// The current store is shared by the whole process. A second OpenInMemory drops the first store
// with its values, and CloseCurrent at the end keeps this test's store from leaking into later
// ones.
TEST(PreferenceStore, CurrentIsReplacedByOpenInMemory) {
  PreferenceStore::OpenInMemory().SetInt("x", 5);
  EXPECT_EQ(PreferenceStore::Current().GetInt("x"), 5);
  PreferenceStore::OpenInMemory();
  EXPECT_FALSE(PreferenceStore::Current().HasKey("x"));
  PreferenceStore::CloseCurrent();
}

TEST(PreferenceStore, ValuesSurviveCloseAndReopen) {
  TempFolder folder;
  const std::string file = folder.File("prefs.db");
  // The length must be given, or the string would end at the embedded zero. It is 30 characters
  // plus the literal's closing zero, so the key holds two zero bytes, quotes, SQL text and a UTF-8
  // letter. Whoever edits the literal must adjust 31 with it, since a larger count would read past
  // the array.
  const std::string awkward = std::string("a'b\"c; DROP TABLE prefs;--\0end", 31) + " \xc3\xa9";
  {
    PreferenceStore store(file);
    ASSERT_TRUE(store.state() == StoreState::Saving);
    store.SetInt("totalCoins", 250);
    // The two ends of the int range would show a value narrowed or losing its sign on the way
    // through the file.
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("vehiclePurchased", "10000");
    store.SetString("empty", "");
    store.SetString(awkward, awkward);
    // The string is written first so that the integer has to replace it in the file as well; the
    // reopened store must read 3.
    store.SetString("retyped", "was a string");
    store.SetInt("retyped", 3);
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
  }
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("totalCoins"), 250);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetString("vehiclePurchased"), "10000");
    // A stored empty string differs from an absent key. If it were dropped on saving, HasKey would
    // be false and the next read would return "def".
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "def"), "");
    EXPECT_EQ(store.GetString(awkward), awkward);
    EXPECT_EQ(store.GetInt("retyped"), 3);
    EXPECT_FALSE(store.HasKey("gone"));
    // Runs last in this scope, so the third store shows that the deletion reached the file and not
    // just this store's memory.
    store.DeleteAll();
  }
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("totalCoins"));
}

TEST(PreferenceStore, OpenFileReplacesCurrentAndReopensTheSameFile) {
  TempFolder folder;
  const std::string file = folder.File("prefs.db");
  PreferenceStore::OpenFile(file).SetString("help", "false");
  // The first store is still current here and was not closed by hand. Replacing it has to leave
  // its value readable for the store that opens the same file.
  PreferenceStore::OpenFile(file);
  EXPECT_EQ(PreferenceStore::Current().GetString("help"), "false");
  PreferenceStore::CloseCurrent();
}

// A file that is not a database, and a real one whose pages were overwritten.
TEST(PreferenceStore, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  TempFolder folder;
  const std::string file = folder.File("prefs.db");
  // Two pages' worth of one letter lack the header that starts an SQLite database, so the file
  // cannot be taken for one.
  TempFolder::Write(file, std::string(8192, 'z'));
  {
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to '" + file + ".corrupt'"));
    EXPECT_TRUE(store.state() == StoreState::Saving);
    EXPECT_FALSE(store.HasKey("totalCoins"));
    // 300 values of 100 characters are 30000 bytes, enough to push the file past the four pages of
    // 4096 bytes that the second half asks for.
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  EXPECT_EQ(TempFolder::Read(file + ".corrupt"), std::string(8192, 'z'));  // kept, not deleted

  std::string bytes = TempFolder::Read(file);
  ASSERT_GT(bytes.size(), 4u * 4096u);
  // Starts at the second page, so the header and schema on the first stay intact and the file
  // still looks like a database. In each later page, bytes 10 to 209 become 0xff, which breaks its
  // contents without changing the file size.
  for (size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i + 10, 200, 200, '\xff');
  TempFolder::Write(file, bytes);
  {
    LogCapture log;
    PreferenceStore store(file);
    // The name ending in .corrupt is taken by the first bad file, so the second gets a number and
    // neither overwrites the other.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to '" + file + ".corrupt.1'"));
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("totalCoins", 9);
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("totalCoins"), 9);
}

// Nothing is moved, and once the path can be used the next commit saves what was kept.
TEST(PreferenceStore, AnUnusablePathKeepsValuesInMemoryUntilItCanBeUsed) {
  TempFolder folder;
  LogCapture log;
  {
    PreferenceStore store(folder.path);  // a folder
    EXPECT_EQ(store.state(), StoreState::CannotSave);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is a folder"));
    store.SetInt("totalCoins", 4);
    EXPECT_EQ(store.GetInt("totalCoins"), 4);
  }
  EXPECT_TRUE(fs::is_directory(folder.path));
  EXPECT_FALSE(fs::exists(folder.path + ".corrupt"));

  // Drops the folder case's lines so that the checks below can match only what the second store
  // logs.
  log.Clear();
  // The parent folder does not exist yet, so the database cannot be created. Creating that folder
  // later makes the same path usable without a new store.
  const std::string file = folder.File("later/prefs.db");
  PreferenceStore store(file);
  EXPECT_EQ(store.state(), StoreState::CannotSave);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping changes in memory until it can be written"));
  store.SetInt("totalCoins", 4);
  EXPECT_EQ(store.state(), StoreState::CannotSave);
  fs::create_directory(folder.File("later"));
  // This write is the retry. It saves the kept totalCoins together with its own value, which gives
  // the 2 changes in the log line.
  store.SetString("help", "false");
  EXPECT_EQ(store.state(), StoreState::Saving);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "can be written again; 2 changes kept in memory saved"));
  // A separate store has none of the first one's memory, so finding the values here proves that
  // they are in the file.
  EXPECT_EQ(PreferenceStore(file).GetInt("totalCoins"), 4);
  EXPECT_EQ(PreferenceStore(file).GetString("help"), "false");
}

// A full disk or a read-only folder at start: the saved progress is read, not lost or moved, and
// what is won meanwhile is saved by the first commit after writing works again.
TEST(PreferenceStore, AFileThatCannotBeWrittenIsReadAndSavedAgainOnceItCan) {
  for (const FailingDisk::Mode mode : {FailingDisk::Mode::Full, FailingDisk::Mode::ReadOnly}) {
    SCOPED_TRACE(FailingDisk::NameOf(mode));
    TempFolder folder;
    const std::string file = folder.File("prefs.db");
    {
      PreferenceStore store(file);
      store.SetInt("totalCoins", 500);
      store.SetInt("levelUnlocked", 3);
      store.SetString("help", "false");
    }
    FailingDisk disk;
    // Set after the file was filled and before it is opened again, so the store meets three saved
    // values that it can read but not change.
    disk.Set(mode);
    LogCapture log;
    {
      PreferenceStore store(file);
      EXPECT_EQ(store.state(), StoreState::CannotSave);
      EXPECT_EQ(store.GetInt("totalCoins"), 500);
      EXPECT_EQ(store.GetInt("levelUnlocked"), 3);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be written now; 3 values read from it"));
      EXPECT_EQ(ErrorCount(log), 1);
      store.SetInt("totalCoins", 650);
      store.SetInt("levelUnlocked", 4);
      // A deletion has to be kept as a change too. Otherwise "help" would still be in the file
      // after the later save and come back on reopening.
      store.DeleteKey("help");
      EXPECT_EQ(store.state(), StoreState::CannotSave);
      EXPECT_EQ(store.GetInt("totalCoins"), 650);
      EXPECT_EQ(ErrorCount(log), 1);  // a failed retry says nothing more
      // The file still holds 500 while the first store answers 650 from memory. This check follows
      // the error count because the extra store opens on the same failing disk, where opening logs
      // an error of its own.
      EXPECT_EQ(PreferenceStore(file).GetInt("totalCoins"), 500);

      disk.Set(FailingDisk::Mode::Works);
      // Writing an unrelated key is enough: the commit that works also carries the two earlier
      // changes and the deletion.
      store.SetString("vehiclePurchased", "11000");
      EXPECT_EQ(store.state(), StoreState::Saving);
    }
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("totalCoins"), 650);
    EXPECT_EQ(store.GetInt("levelUnlocked"), 4);
    EXPECT_EQ(store.GetString("vehiclePurchased"), "11000");
    EXPECT_FALSE(store.HasKey("help"));
  }
}

// The disk fills while the game runs: the failed write stays in memory with everything after it,
// and they are saved at the next commit that works, or when the store closes.
TEST(PreferenceStore, AWriteThatFailsLaterIsKeptUntilWritingWorks) {
  TempFolder folder;
  const std::string file = folder.File("prefs.db");
  FailingDisk disk;
  LogCapture log;
  // The second pass reuses the file of the first, where levelUnlocked ended as 3. Reading 2
  // afterwards therefore shows that closing saved the kept value over the old one.
  for (const bool isClosedFirst : {false, true}) {
    SCOPED_TRACE(isClosedFirst ? "closed" : "next commit");
    {
      PreferenceStore store(file);
      store.SetInt("totalCoins", 100);
      store.SetString("help", "true");
      disk.Set(FailingDisk::Mode::Full);
      store.SetInt("totalCoins", 250);
      EXPECT_EQ(store.state(), StoreState::CannotSave);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "writing 'totalCoins' failed"));
      store.DeleteKey("help");
      store.SetInt("levelUnlocked", 2);
      EXPECT_EQ(store.GetInt("totalCoins"), 250);
      disk.Set(FailingDisk::Mode::Works);
      // In the closing pass no write follows the disk's recovery, so the kept changes can reach
      // the file only through the store's destructor.
      if (!isClosedFirst) {
        store.SetInt("levelUnlocked", 3);
        EXPECT_EQ(store.state(), StoreState::Saving);
      }
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("totalCoins"), 250);
    EXPECT_FALSE(store.HasKey("help"));
    EXPECT_EQ(store.GetInt("levelUnlocked"), isClosedFirst ? 2 : 3);
  }
}

// A planted link at the database or beside it is set aside itself (renamed, its target never opened);
// before, SQLite followed it: a table went into the database it named, a missing target was created.
TEST(PreferenceStore, LinkedDatabaseIsSetAsideAndItsTargetLeftAlone) {
  // This folder holds the link targets and is watched for changes. The links and the store's own
  // files live in a second folder, made anew for each case.
  TempFolder folder;
  const std::string elsewhere = folder.File("elsewhere.db");
  {
    PreferenceStore other(elsewhere);
    other.SetInt("theirs", 1);
  }
  TempFolder::Write(folder.File("plain.txt"), "not yours");
  struct Case {
    std::string linkName;  // beside prefs.db
    std::string target;
  };
  // The first four put the link in place of the database: to another database, to nothing, to a
  // text file and to a folder. The last two use the names of the write-ahead log and the rollback
  // journal, which SQLite looks for beside a database.
  const std::vector<Case> cases = {{"prefs.db", elsewhere},
                                   {"prefs.db", folder.File("created-by-sqlite.db")},  // dangling
                                   {"prefs.db", folder.File("plain.txt")},
                                   {"prefs.db", folder.path},
                                   {"prefs.db-wal", folder.File("plain.txt")},
                                   {"prefs.db-journal", folder.File("plain.txt")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linkName + " -> " + c.target);
    TempFolder here;
    const std::string file = here.File("prefs.db");
    // For a link beside the database, a real one is created and closed first. Its "mine" must be
    // gone afterwards, because the database is set aside along with the link.
    if (c.linkName != "prefs.db") PreferenceStore(file).SetInt("mine", 2);
    fs::create_symlink(c.target, here.File(c.linkName));
    // The bytes and the entry count are taken before the store opens, as the baseline for the
    // checks at the end of the case.
    const std::string elsewhereBytes = TempFolder::Read(elsewhere);
    const auto entriesBefore = std::distance(fs::directory_iterator(folder.path), fs::directory_iterator());
    {
      LogCapture log;
      PreferenceStore store(file);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "symbolic link"));
      EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to '" + file + ".corrupt'"));
      // Exactly one line was logged, so the reason and the new name matched above stand in the
      // same message.
      EXPECT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(store.state() == StoreState::Saving);
      EXPECT_FALSE(store.HasKey("theirs") || store.HasKey("mine"));
      store.SetInt("totalCoins", 7);
    }
    // substr(8) drops "prefs.db" and keeps the rest: "prefs.db-wal" gives "-wal", so the link is
    // expected at "prefs.db.corrupt-wal". For the database itself the rest is empty.
    EXPECT_TRUE(fs::is_symlink(here.File("prefs.db.corrupt" + c.linkName.substr(8))));
    EXPECT_EQ(fs::read_symlink(here.File("prefs.db.corrupt" + c.linkName.substr(8))), c.target);
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(PreferenceStore(file).GetInt("totalCoins"), 7);
    // Nothing in the other folder was written, created or removed.
    EXPECT_TRUE(TempFolder::Read(elsewhere) == elsewhereBytes);
    EXPECT_EQ(TempFolder::Read(folder.File("plain.txt")), "not yours");
    // Catches the dangling case: had the missing target been created, the folder would hold one
    // entry more.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), entriesBefore);
  }
  EXPECT_EQ(PreferenceStore(elsewhere).GetInt("theirs"), 1);
}

// A prefs table every write would fail on (or a view, or a key that is not the unique text key the
// upserts rely on): the file is kept under the corrupt name and a fresh store starts.
TEST(PreferenceStore, PrefsTableOfAnotherShapeIsSetAside) {
  // Each shape breaks a different need. An INTEGER PRIMARY KEY cannot hold a text name, a plain
  // TEXT key gives an upsert no unique index to conflict on, and an extra NOT NULL column without
  // a default rejects a row that leaves it out. The last has fitting columns, but its trigger
  // aborts the insert.
  const std::vector<std::string> shapes = {
      "CREATE TABLE prefs(a)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, other)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY)",
      "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value)",
      "CREATE TABLE prefs(key TEXT, value)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, extra NOT NULL)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, doubled AS (value * 2))",
      "CREATE TABLE t(key, value); CREATE VIEW prefs AS SELECT key, value FROM t",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
  };
  for (const std::string& shape : shapes) {
    SCOPED_TRACE(shape);
    TempFolder folder;
    const std::string file = folder.File("prefs.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, shape.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the bytes are read, so the copy below is the finished file and no other
    // connection is open when the store starts.
    sqlite3_close(db);
    const std::string oldBytes = TempFolder::Read(file);
    {
      LogCapture log;
      PreferenceStore store(file);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "of another shape"));
      EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to '" + file + ".corrupt'"));
      EXPECT_EQ(log.lines().size(), 1u);
      store.SetInt("totalCoins", 5);
      EXPECT_TRUE(store.state() == StoreState::Saving);
    }
    EXPECT_TRUE(TempFolder::Read(file + ".corrupt") == oldBytes);  // unchanged (no dump of the bytes)
    EXPECT_EQ(PreferenceStore(file).GetInt("totalCoins"), 5);
  }
  // The same table written another way is no other shape.
  TempFolder folder;
  const std::string file = folder.File("prefs.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Differs in letter case and leaves the value column without a type. SQLite ignores case in
  // table and column names, so a check that compared the schema text would wrongly reject it.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Prefs(Key text PRIMARY KEY, Value); INSERT INTO prefs VALUES('k', 3)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.GetInt("k"), 3);
  // Reading alone would not prove the table usable. This write has to update the existing row from
  // 3 to 4.
  store.SetInt("k", 4);
  EXPECT_EQ(PreferenceStore(file).GetInt("k"), 4);
}

}  // namespace
