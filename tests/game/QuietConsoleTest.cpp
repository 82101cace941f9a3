// What a player sees in the terminal: a fresh session from the loading scene on, as
// `zarnic-bike --headless --autoplay --races 3` runs it, prints its result lines and nothing else.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/bikes/BikeDesigns.h"
#include "game/Game.h"
#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/storage/TempFolder.h"
#include "scenes/InGameScene.h"

namespace {

// getline drops the newline it stops at, so text ending in one gives no extra entry: "a\nb\n"
// gives two lines. A blank line in between counts as an entry and would break the count of four
// below.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(QuietConsole, AFreshThreeRaceSessionPrintsOnlyItsRaceAndSessionLines) {
  testing_support::TempFolder folder;
  // Statics outlive a test in the same process, so they are reset here for a fresh session and
  // again after the run for the tests that follow.
  game::ResetStatics();
  platform::Log::SetEchoToStderr(false);
  platform::LogCapture log;
  std::vector<std::string> args = {"zarnic-bike", "--headless", "--autoplay",       "--races",
                                   "3",           "--data-dir", folder.File("data")};
  // The pointers lead into the strings of args, which must stay unchanged until the run returns.
  // The closing null is not counted in argc, as with main.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  testing::internal::CaptureStdout();
  const int status = platform::RunApplication(static_cast<int>(args.size()), argv.data(), game::RegisterContent,
                                              {game::InGameScene::kLevelCount, game::BikeDesigns::kCount});
  const std::vector<std::string> printed = Lines(testing::internal::GetCapturedStdout());

  // The process-wide state is put back before the first check, because a failing ASSERT leaves the
  // test at once.
  game::ResetStatics();
  platform::DataFolder::SetOverride("");
  platform::PreferenceStore::CloseCurrent();
  platform::Settings defaults;
  (void)platform::Settings::LoadForApplication("", {}, defaults);
  platform::Settings::SetCurrent(defaults);
  platform::AppOptions::SetCurrent(platform::AppOptions());
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  platform::Log::SetEchoToStderr(true);

  EXPECT_EQ(status, 0);
  // Three race lines and one session line; the loop and printed[3] rely on this size.
  ASSERT_EQ(printed.size(), 4U);
  for (int race = 0; race < 3; ++race) {
    // rfind from position 0 can match only at the start, so this is a prefix test that leaves the
    // finishing time open.
    EXPECT_EQ(printed[race].rfind("race: level " + std::to_string(race + 1) + " bike 1 complete in ", 0), 0U)
        << printed[race];
  }
  EXPECT_EQ(printed[3], "session: 3 races, coins 450, levelUnlocked 4");
  // The console shows warnings and errors: a normal session writes none.
  for (const platform::LogLine& line : log.lines()) {
    EXPECT_TRUE(line.level == platform::LogLevel::Info) << "the console shows: " << line.text;
  }
}

}  // namespace
