/*
 * Checks how Resources turns a relative name into a file, reads it as text, refuses paths that
 * leave its folder and lists a folder. The first test uses the real assets; the fixture fills a
 * TempFolder and makes it the root until TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;
using testing_support::TempFolder;

TEST(Resources, FindsTheShippedAssets) {
  EXPECT_TRUE(std::filesystem::is_regular_file(Resources::AssetPath("settings.ini")));
  EXPECT_TRUE(Resources::LoadText("settings.ini").has_value());
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.File("aiicons"));
    TempFolder::Write(folder.File("ainames.txt"), "Ana\n\nBo \n");
    TempFolder::Write(folder.File("exact"), "no extension");
    for (const char* name : {"b.png", "a.PNG", "notes.txt"}) TempFolder::Write(folder.File("aiicons/") + name, "x");
    // A folder with a matching extension. It must stay out of the listings, which is why the
    // unfiltered count below is 3.
    std::filesystem::create_directories(folder.File("aiicons/sub.png"));
    Resources::SetRootOverride(folder.path);
  }
  // The root is shared by the process and must be reset before the fixture's folder is removed, or
  // later tests would search a path that is gone.
  void TearDown() override { Resources::SetRootOverride(""); }
  TempFolder folder;
};

TEST_F(ResourcesTest, LoadsTextByPathOrByNameWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("ainames.txt"), "Ana\n\nBo \n");
  EXPECT_EQ(Resources::LoadText("ainames"), "Ana\n\nBo \n");
  EXPECT_EQ(Resources::LoadText("exact"), "no extension");
  LogCapture log;
  EXPECT_FALSE(Resources::LoadText("missing").has_value());
  EXPECT_FALSE(Resources::LoadText("aiicons").has_value());  // a folder is not a text
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no text resource 'missing'"));
}

TEST_F(ResourcesTest, RefusesPathsOutsideTheFolder) {
  // The file really exists, so an empty result means refusal and not absence. It lies outside the
  // TempFolder, so the test removes it itself.
  TempFolder::Write(folder.File("../outside.txt"), "secret");
  LogCapture log;
  for (const char* path : {"../outside.txt", "aiicons/../../outside.txt", "/etc/hostname", "", "a\\b"}) {
    EXPECT_EQ(Resources::AssetPath(path), "") << path;
    EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "refused path '../outside.txt'"));
  std::filesystem::remove(folder.File("../outside.txt"));
}

TEST_F(ResourcesTest, ListsFilesSortedAndFiltered) {
  // The extension filter ignores case, so a.PNG passes ".png". Results carry the folder prefix and
  // come sorted, whatever order the files were created in.
  EXPECT_EQ(Resources::ListFiles("aiicons", {".png"}), (std::vector<std::string>{"aiicons/a.PNG", "aiicons/b.png"}));
  EXPECT_EQ(Resources::ListFiles("aiicons").size(), 3u);
  EXPECT_TRUE(Resources::ListFiles("nothing-here").empty());
}

}  // namespace
