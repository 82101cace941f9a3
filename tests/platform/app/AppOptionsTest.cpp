#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/AppOptions.h"

namespace {
using namespace platform;

bool Parse(std::vector<std::string> args, AppOptions& options, std::string& error) {
  std::vector<const char*> argv{"zarnic-bike"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(AppOptions, DefaultsWithNoArguments) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_EQ(options.frames, -1);
  EXPECT_EQ(options.frameTime, 0.0);
  EXPECT_FALSE(options.headless || options.help || options.version || options.autoplay);
  EXPECT_EQ(options.level, 0);
  EXPECT_EQ(options.bike, 0);
  EXPECT_TRUE(options.scene.empty() && options.dataDir.empty() && options.overrides.empty());
}

TEST(AppOptions, ParsesEveryOption) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--frames", "10", "--frame-time=0.02", "--data-dir", "/tmp/d",
                     "--settings", "my.ini", "--set", "store.address=https://a.b/c=d", "--set=x.y=",
                     "--scene", "InGame", "--screenshot", "out.png", "--level", "3", "--bike=2",
                     "--autoplay", "--help", "--version"},
                    options, error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 10);
  EXPECT_DOUBLE_EQ(options.frameTime, 0.02);
  EXPECT_EQ(options.dataDir, "/tmp/d");
  EXPECT_EQ(options.settingsFile, "my.ini");
  using Pair = std::pair<std::string, std::string>;
  // The value keeps every '=' after the first; an empty value is allowed.
  EXPECT_EQ(options.overrides, (std::vector<Pair>{{"store.address", "https://a.b/c=d"}, {"x.y", ""}}));
  EXPECT_EQ(options.scene, "InGame");
  EXPECT_EQ(options.screenshot, "out.png");
  EXPECT_EQ(options.level, 3);
  EXPECT_EQ(options.bike, 2);
  EXPECT_TRUE(options.autoplay && options.help && options.version);
}

TEST(AppOptions, LaterOptionWins) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--frames", "5", "--frames", "0"}, options, error));
  EXPECT_EQ(options.frames, 0);
}

TEST(AppOptions, RefusesBadInputWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string messagePart;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "10x"}, "'10x'"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "99999999999999999999"}, "--frames"},
      {{"--frames="}, "--frames"},
      {{"--frame-time", "0"}, "--frame-time"},
      {{"--frame-time", "-0.1"}, "--frame-time"},
      {{"--frame-time", "nan"}, "--frame-time"},
      {{"--frame-time", "inf"}, "--frame-time"},
      {{"--frame-time", "0.016s"}, "--frame-time"},
      {{"--level", "0"}, "--level"},
      {{"--bike", "1.5"}, "--bike"},
      {{"--set", "novalue"}, "key=value"},
      {{"--set", "=v"}, "key=value"},
      {{"--scene", ""}, "--scene needs a non-empty value"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const auto& c : cases) {
    AppOptions options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, options, error)) << c.args.front();
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.args.front() << ": " << error;
  }
}

TEST(AppOptions, UsageListsEveryOption) {
  const std::string usage = CommandLineUsage();
  for (const char* name : {"--help", "--version", "--headless", "--frames", "--frame-time", "--data-dir",
                           "--settings", "--set", "--scene", "--screenshot", "--level", "--bike",
                           "--autoplay"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
}

}  // namespace
