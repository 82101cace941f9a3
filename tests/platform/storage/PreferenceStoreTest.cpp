#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;
using testing_support::TempFolder;
namespace fs = std::filesystem;

TEST(PreferenceStore, UnwrittenKeysReadAsDefaults) {
  PreferenceStore store;
  EXPECT_FALSE(store.HasKey("totalCoins"));
  EXPECT_EQ(store.GetInt("totalCoins"), 0);
  EXPECT_EQ(store.GetString("help"), "");
  EXPECT_EQ(store.GetInt("totalCoins", 7), 7);
  EXPECT_EQ(store.GetString("help", "x"), "x");
}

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
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'k' holds a string"));
  store.DeleteKey("k");
  EXPECT_FALSE(store.HasKey("k"));
  store.SetInt("a", 1);
  store.SetString("b", "2");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a") || store.HasKey("b"));
}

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
  const std::string awkward = std::string("a'b\"c; DROP TABLE prefs;--\0end", 31) + " \xc3\xa9";
  {
    PreferenceStore store(file);
    ASSERT_TRUE(store.isPersistent());
    store.SetInt("totalCoins", 250);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("vehiclePurchased", "10000");
    store.SetString("empty", "");
    store.SetString(awkward, awkward);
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
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "def"), "");
    EXPECT_EQ(store.GetString(awkward), awkward);
    EXPECT_EQ(store.GetInt("retyped"), 3);
    EXPECT_FALSE(store.HasKey("gone"));
    store.DeleteAll();
  }
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("totalCoins"));
}

TEST(PreferenceStore, OpenFileReplacesCurrentAndReopensTheSameFile) {
  TempFolder folder;
  const std::string file = folder.File("prefs.db");
  PreferenceStore::OpenFile(file).SetString("help", "false");
  PreferenceStore::OpenFile(file);
  EXPECT_EQ(PreferenceStore::Current().GetString("help"), "false");
  PreferenceStore::CloseCurrent();
}

// A file that is not a database, and a real one whose pages were overwritten.
TEST(PreferenceStore, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  TempFolder folder;
  const std::string file = folder.File("prefs.db");
  TempFolder::Write(file, std::string(8192, 'z'));
  {
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to '" + file + ".corrupt'"));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(store.HasKey("totalCoins"));
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  EXPECT_EQ(TempFolder::Read(file + ".corrupt"), std::string(8192, 'z'));  // kept, not deleted

  std::string bytes = TempFolder::Read(file);
  ASSERT_GT(bytes.size(), 4u * 4096u);
  for (size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i + 10, 200, 200, '\xff');
  TempFolder::Write(file, bytes);
  {
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to '" + file + ".corrupt.1'"));
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("totalCoins", 9);
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("totalCoins"), 9);
}

TEST(PreferenceStore, UnusablePathFallsBackToMemoryWithoutMovingAnything) {
  TempFolder folder;
  LogCapture log;
  const std::string cases[] = {folder.File("missing-folder/prefs.db"), folder.path /* a folder */};
  for (const auto& file : cases) {
    log.Clear();
    PreferenceStore store(file);
    EXPECT_FALSE(store.isPersistent()) << file;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping values in memory only")) << file;
    store.SetInt("totalCoins", 4);
    EXPECT_EQ(store.GetInt("totalCoins"), 4);
  }
  EXPECT_TRUE(fs::is_directory(folder.path));
  EXPECT_FALSE(fs::exists(folder.path + ".corrupt"));
}

}  // namespace
