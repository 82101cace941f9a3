/*
 * Exercises the folder that holds the program's data files: where it lies, which names it accepts,
 * and what reads and writes do when something unexpected is in the way. Most tests share a fixture
 * that points the process-wide override at a "data" folder inside a temporary one, so files can
 * also be placed beside it to show that nothing outside changes. The last test clears the override
 * and steers the default location through environment variables instead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;
using testing_support::TempFolder;
namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::SetOverride(folder.File("data")); }
  // Runs before the folder member is destroyed, so the override doesn't outlive the directory it
  // names.
  void TearDown() override { DataFolder::SetOverride(""); }
  TempFolder folder;
};

TEST_F(DataFolderTest, OverrideIsCreatedAndTextRoundTrips) {
  EXPECT_EQ(DataFolder::Path(), folder.File("data") + "/");
  EXPECT_TRUE(fs::is_directory(folder.File("data")));
  EXPECT_FALSE(DataFolder::ReadText("AdsetupXML.xml").has_value());
  ASSERT_TRUE(DataFolder::WriteText("AdsetupXML.xml", "<KavroGames>first</KavroGames>"));
  // The explicit length keeps the null byte: 6 + 1 + 5 = 12. Built from the bare literal, the
  // string would end after "second".
  ASSERT_TRUE(DataFolder::WriteText("AdsetupXML.xml", std::string("second\0bytes", 12)));
  EXPECT_EQ(DataFolder::ReadText("AdsetupXML.xml"), std::string("second\0bytes", 12));
  ASSERT_TRUE(DataFolder::WriteText("AdsetupXML.xml", ""));
  EXPECT_EQ(DataFolder::ReadText("AdsetupXML.xml"), "");
  // Only the file itself is left: the temporary copy was renamed into place.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.File("data"))) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(DataFolderTest, RefusesNamesThatLeaveTheFolder) {
  LogCapture log;
  // The last name is 8 bytes with a null after "nul"; passed on as a C string it would be cut to a
  // harmless-looking "nul", so the check has to see the full length.
  const std::vector<std::string> names = {
      "", ".", "..", "../escape.txt", "sub/file.txt", "/tmp/abs.txt", "back\\slash.txt", std::string("nul\0.txt", 8)};
  for (const auto& name : names) {
    // Cleared for each name, so an earlier name's message can't satisfy the check.
    log.Clear();
    EXPECT_FALSE(DataFolder::WriteText(name, "x")) << name;
    EXPECT_FALSE(DataFolder::ReadText(name).has_value()) << name;
    EXPECT_EQ(DataFolder::FilePath(name), "") << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused file name")) << name;
  }
  EXPECT_FALSE(fs::exists(folder.File("escape.txt")));
  // Two leading dots are fine as part of a longer name; only the exact name ".." means the parent
  // folder.
  EXPECT_TRUE(DataFolder::IsPlainFileName("..hidden"));
}

TEST_F(DataFolderTest, WriteFailureIsReportedAndKeepsTheOldFile) {
  // This write also makes the data folder exist, which create_directory below needs because it
  // creates just one level.
  ASSERT_TRUE(DataFolder::WriteText("keep.txt", "old"));
  // A folder where the file should go cannot be replaced by a file.
  fs::create_directory(folder.File("data/blocked.txt"));
  LogCapture log;
  EXPECT_FALSE(DataFolder::WriteText("blocked.txt", "new"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "blocked.txt"));
  // The temporary copy is named with a leading dot and ".tmp"; a failed write must remove it as
  // well.
  EXPECT_FALSE(fs::exists(folder.File("data/.blocked.txt.tmp")));
  EXPECT_EQ(DataFolder::ReadText("keep.txt"), "old");
}

TEST_F(DataFolderTest, UncreatableOverrideGivesNoFolder) {
  // A regular file as the parent makes creation fail whatever the user's rights, even for root,
  // which a read-only folder would not.
  TempFolder::Write(folder.File("file"), "x");
  DataFolder::SetOverride(folder.File("file/data"));
  LogCapture log;
  EXPECT_EQ(DataFolder::Path(), "");
  EXPECT_FALSE(DataFolder::WriteText("a.txt", "x"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create"));
}

TEST_F(DataFolderTest, PlantedLinksAreNeverWrittenOrReadThrough) {
  // Asking for the path creates the folder; without it the links below would have no place to go.
  ASSERT_FALSE(DataFolder::Path().empty());
  const std::string outside = folder.File("outside.txt");
  TempFolder::Write(outside, "not the game's");
  // At the temporary name: the write goes to a fresh file of its own, not through the link.
  fs::create_symlink(outside, folder.File("data/.AdsetupXML.xml.tmp"));
  EXPECT_TRUE(DataFolder::WriteText("AdsetupXML.xml", "<KavroGames/>"));
  EXPECT_EQ(TempFolder::Read(outside), "not the game's");
  // symlink_status looks at the link itself, so a link left behind would be noticed even if its
  // target were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.File("data/.AdsetupXML.xml.tmp"))));
  EXPECT_EQ(DataFolder::ReadText("AdsetupXML.xml"), "<KavroGames/>");

  // At the final name: reading sets the link aside like a damaged file; the next write puts a file there.
  const std::string final = folder.File("data/config.xml");
  fs::create_symlink(outside, final);
  LogCapture log;
  EXPECT_FALSE(DataFolder::ReadText("config.xml").has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "symbolic link"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to '" + final + ".corrupt'"));
  // One read gives one error line, which carries both the reason and the new name.
  EXPECT_EQ(log.lines().size(), 1u);
  // The link was renamed, not followed: it still names the same target.
  EXPECT_EQ(fs::read_symlink(final + ".corrupt"), outside);
  fs::create_symlink(outside, final);  // planted again after the read
  EXPECT_TRUE(DataFolder::WriteText("config.xml", "new"));
  EXPECT_FALSE(fs::is_symlink(final));
  EXPECT_EQ(DataFolder::ReadText("config.xml"), "new");
  EXPECT_EQ(TempFolder::Read(outside), "not the game's");
}

TEST_F(DataFolderTest, ReadRefusesAFolderOrFifoAtTheName) {
  ASSERT_FALSE(DataFolder::Path().empty());
  fs::create_directory(folder.File("data/folder.xml"));
  LogCapture log;
  EXPECT_FALSE(DataFolder::ReadText("folder.xml").has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "folder.xml' is a folder"));
  // The FIFO part is skipped where the file system can't make one. A plain open for reading would
  // wait for a writer, and this test would hang.
  if (::mkfifo(folder.File("data/fifo.xml").c_str(), 0600) == 0) {
    EXPECT_FALSE(DataFolder::ReadText("fifo.xml").has_value());  // returns at once, no writer needed
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fifo.xml' is not a regular file"));
  }
}

TEST(DataFolder, DefaultIsTheUserDataFolder) {
  TempFolder folder;
  const char* old = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may invalidate the pointer; afterwards the pointer is only
  // compared with null.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", folder.path.c_str(), 1);
  // Set again after each change of the environment and before Path() is asked, so the expected
  // folder follows the new variables.
  DataFolder::SetOverride("");
  EXPECT_EQ(DataFolder::Path(), folder.path + "/KavroGames/ZarnicBike/");
  EXPECT_TRUE(fs::is_directory(folder.path + "/KavroGames/ZarnicBike"));
  // An empty XDG_DATA_HOME counts as unset: the folder goes under HOME, not under "/".
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome != nullptr ? oldHome : "";
  setenv("HOME", folder.path.c_str(), 1);
  setenv("XDG_DATA_HOME", "", 1);
  DataFolder::SetOverride("");
  EXPECT_EQ(DataFolder::Path(), folder.path + "/.local/share/KavroGames/ZarnicBike/");
  if (oldHome != nullptr) setenv("HOME", savedHome.c_str(), 1);
  if (old != nullptr)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  // Set once more after the variables are restored, so later tests don't start from this test's
  // temporary folder.
  DataFolder::SetOverride("");
}

}  // namespace
