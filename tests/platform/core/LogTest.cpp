/*
 * Writes one line of each level under different console settings and compares the exact stderr
 * text, while a LogCapture shows that filtering affects the console alone. The settings are
 * static, so the test checks the default first and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace {
using namespace platform;

// What the console (stderr) shows while a few lines of each level are written.
std::string ConsoleOutput(LogCapture& capture) {
  testing::internal::CaptureStderr();
  Log::Info("info line");
  Log::Warning("warning line");
  Log::Error("error line");
  std::string shown = testing::internal::GetCapturedStderr();
  // Expects an empty capture on entry, which the Clear below provides for the next call.
  EXPECT_EQ(capture.lines().size(), 3u) << "a capture receives every level, whatever the console shows";
  capture.Clear();
  return shown;
}

TEST(Log, TheConsoleHidesInfoLinesUnlessVerboseButCapturesGetEveryLine) {
  ASSERT_EQ(Log::ConsoleLevel(), LogLevel::Warning) << "the default";
  LogCapture capture;
  EXPECT_EQ(ConsoleOutput(capture), "warning: warning line\nerror: error line\n");

  Log::SetConsoleLevel(LogLevel::Info);  // --verbose
  EXPECT_EQ(ConsoleOutput(capture), "info: info line\nwarning: warning line\nerror: error line\n");

  Log::SetConsoleLevel(LogLevel::Error);
  EXPECT_EQ(ConsoleOutput(capture), "error: error line\n");

  // Overrides the level: even errors are kept off the console.
  Log::SetEchoToStderr(false);
  EXPECT_EQ(ConsoleOutput(capture), "");
  Log::SetEchoToStderr(true);
  Log::SetConsoleLevel(LogLevel::Warning);
}

}  // namespace
