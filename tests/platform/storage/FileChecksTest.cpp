#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/XmlDocument.h"

namespace {
using namespace platform;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// What a user may pass where a text file belongs: each is refused without reading it (a folder threw
// from the stream, /dev/zero grew memory without end, a FIFO waited for a writer), with one error
// line naming it, and the caller keeps its defaults.
TEST(FileChecks, SettingsAndXmlRefuseWhatIsNotASaneRegularFile) {
  TempFolder folder;
  fs::create_directory(folder.File("folder"));
  const bool hasFifo = ::mkfifo(folder.File("fifo").c_str(), 0600) == 0;
  // Sparse: as large as it says without filling the disk.
  TempFolder::Write(folder.File("huge"), "app.identifier = huge\n");
  fs::resize_file(folder.File("huge"), 64u << 20);
  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases = {{folder.File("folder"), "is a folder"},
                             {"/dev/zero", "is not a regular file"},
                             {folder.File("huge"), "is larger than"},
                             {folder.File("missing"), "No such file"}};
  if (hasFifo) cases.push_back({folder.File("fifo"), "is not a regular file"});
  Log::SetEchoToStderr(false);
  for (const Case& c : cases) {
    LogCapture log;
    Settings settings;
    EXPECT_FALSE(Settings::LoadForApplication(c.path, {{"store.address", "http://after"}}, settings)) << c.path;
    EXPECT_EQ(settings.Get("app.identifier"), "com.kavrogames.zarnicbike") << c.path;
    EXPECT_EQ(settings.Get("store.address"), "http://after") << c.path;  // --set still applies
    ASSERT_EQ(log.lines().size(), 1u) << c.path;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("'" + c.path + "'"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << log.lines()[0].text;

    log.Clear();
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadText("<KavroGames/>"));
    EXPECT_FALSE(doc.LoadFile(c.path)) << c.path;
    EXPECT_TRUE(doc.root().isNull()) << c.path;
    EXPECT_NE(doc.error().find(c.path), std::string::npos) << doc.error();
    EXPECT_NE(doc.error().find(c.reason), std::string::npos) << doc.error();
    EXPECT_EQ(log.Count(c.path), 1) << c.path;
  }
  Log::SetEchoToStderr(true);
}

TEST(FileChecks, SettingsSkipAByteOrderMark) {
  TempFolder folder;
  TempFolder::Write(folder.File("bom.ini"),
                    "\xEF\xBB\xBF"
                    "app.identifier = bom.id\n");
  LogCapture log;
  Settings settings;
  ASSERT_TRUE(Settings::LoadForApplication(folder.File("bom.ini"), {}, settings));
  EXPECT_EQ(settings.Get("app.identifier"), "bom.id");
  Settings defaults;
  ASSERT_TRUE(defaults.ReadDefaults("\xEF\xBB\xBF[app]\nidentifier = x\n", "defaults.ini"));
  EXPECT_EQ(defaults.Get("app.identifier"), "x");
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
