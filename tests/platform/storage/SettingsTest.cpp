/*
 * Checks how Settings reads its text format, layers a settings file and command line pairs over
 * the shipped defaults, and converts values to numbers. Parsing tests fill a local Settings from
 * literal text, while the tests of shipped values read the process-wide Settings::Current. A test
 * that replaces the current settings therefore has to put the defaults back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/ControlBinding.h"
#include "platform/storage/Settings.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;
using testing_support::TempFolder;

TEST(Settings, ShippedDefaultsDefineTheKeysTheGameReads) {
  const Settings& settings = Settings::Current();
  // A missing key and an empty value both read as empty text here, so either one fails with the
  // key named.
  for (const char* key : {"app.identifier", "store.address", "developer.id", "config.url", "social.page",
                          "social.videoChannel", "ads.primaryID", "ads.secondaryID", "ads.mediationID",
                          "input.ForwardInput", "input.BackwardInput", "input.LeftLean", "input.RightLean"}) {
    EXPECT_FALSE(settings.Get(key).empty()) << key;
  }
  EXPECT_EQ(settings.Get("ads.primaryID").size(), 38u);
}

// The shipped bindings are the input layer's own defaults, gamepad included.
TEST(Settings, ShippedInputBindingsMatchTheInputDefaults) {
  std::vector<ControlBinding> all = ControlBinding::Defaults();
  for (const ControlBinding& action : ControlBinding::ActionDefaults()) all.push_back(action);
  for (const auto& binding : all) {
    const std::string key = ControlBinding::SettingKey(binding.control);
    std::vector<std::string> unknown;
    // Compares the parsed binding written back as text, not the raw setting, so a different
    // spelling of the same binding passes. Names that Parse does not recognise land in "unknown",
    // which must stay empty or a misspelt input could go unnoticed.
    const ControlBinding parsed = ControlBinding::Parse(binding.control, Settings::Current().Get(key), unknown);
    EXPECT_TRUE(unknown.empty()) << key;
    EXPECT_EQ(parsed.ToText(), binding.ToText()) << key;
  }
}

TEST(Settings, FileFormatSectionsCommentsAndErrors) {
  LogCapture log;
  Settings settings;
  EXPECT_FALSE(
      settings.ReadDefaults("# comment\n"
                            "top = 1\r\n"
                            "  [store]  \n"
                            "address =  https://s.example/a#frag  \n"
                            "; another comment\n"
                            "\n"
                            "empty =\n"
                            "no equals sign\n"
                            "[]\n"
                            "= novalue\n"
                            "after = x=y\n",
                            "defaults.ini"));
  // The line ends in a carriage return and a newline; neither may become part of the value.
  EXPECT_EQ(settings.Get("top"), "1");
  // A # starts a comment only at the beginning of a line. Inside a value it is kept, while the
  // spaces around the value are trimmed.
  EXPECT_EQ(settings.Get("store.address"), "https://s.example/a#frag");
  EXPECT_TRUE(settings.Has("store.empty"));
  // A key written with nothing after the equals sign is present, so the caller's default is not
  // used.
  EXPECT_EQ(settings.Get("store.empty", "def"), "");
  EXPECT_EQ(settings.Get("after"), "x=y");  // the bad section line ends [store]
  EXPECT_EQ(settings.Get("missing", "def"), "def");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "defaults.ini:8: expected 'key = value'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "defaults.ini:9: bad section line"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "defaults.ini:10: expected 'key = value'"));
}

TEST(Settings, OverridesChangeKnownKeysOnlyInOrder) {
  TempFolder folder;
  const std::string file = folder.File("my.ini");
  TempFolder::Write(file, "[store]\naddress = http://127.0.0.1:8080\n[app]\nidentifer = typo\n");
  LogCapture log;
  Settings settings;
  // Unknown names are logged and skipped without failing the load, so this succeeds despite two of
  // them. The file is applied first and the pairs after it, which is why store.address ends with
  // the value from the pair.
  ASSERT_TRUE(Settings::LoadForApplication(
      file, {{"config.url", "http://127.0.0.1:8080/c.xml"}, {"store.address", "http://last"}, {"nope", "1"}},
      settings));
  EXPECT_EQ(settings.Get("config.url"), "http://127.0.0.1:8080/c.xml");
  EXPECT_EQ(settings.Get("store.address"), "http://last");  // --set comes after the file
  EXPECT_EQ(settings.Get("app.identifier"), "com.kavrogames.zarnicbike");
  EXPECT_FALSE(settings.Has("app.identifer") || settings.Has("nope"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ":4: unknown setting 'app.identifer'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "--set: unknown setting 'nope'"));

  Settings unread;
  // An unreadable file makes the result false, but the output has already received the defaults,
  // so a caller can report the problem and still run.
  EXPECT_FALSE(Settings::LoadForApplication(folder.File("missing.ini"), {}, unread));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the settings file '" + folder.File("missing.ini") + "' cannot be opened"));
  EXPECT_EQ(unread.Get("app.identifier"), "com.kavrogames.zarnicbike");  // defaults still there
}

TEST(Settings, NumbersFallBackToTheDefaultWhenMalformed) {
  Settings settings;
  // Values are stored as text, so "4x" and "nan" are accepted here and judged only when a number
  // is asked for.
  ASSERT_TRUE(settings.ReadDefaults("a = 42\nb = -7\nc = 4x\nd = 2.5\ne =\nf = nan\n", "t"));
  LogCapture log;
  EXPECT_EQ(settings.GetInt("a", 1), 42);
  EXPECT_EQ(settings.GetInt("b", 1), -7);
  EXPECT_EQ(settings.GetInt("c", 1), 1);
  // "2.5" is not cut to 2: the whole text must be an integer, or the default is returned. The same
  // value reads as 2.5 through GetDouble.
  EXPECT_EQ(settings.GetInt("d", 1), 1);
  EXPECT_EQ(settings.GetInt("e", 1), 1);
  EXPECT_EQ(settings.GetInt("missing", 1), 1);
  EXPECT_DOUBLE_EQ(settings.GetDouble("d", 1), 2.5);
  EXPECT_DOUBLE_EQ(settings.GetDouble("f", 1), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'c' should be a whole number"));
}

TEST(Settings, SetCurrentReplacesTheApplicationSettings) {
  Settings settings;
  ASSERT_TRUE(settings.ReadDefaults("app.identifier = test.id\n", "t"));
  Settings::SetCurrent(settings);
  EXPECT_EQ(Settings::Current().Get("app.identifier"), "test.id");
  // Puts the shipped settings back. The current settings outlive this test, and other tests in the
  // process expect the real defaults.
  Settings defaults;
  ASSERT_TRUE(Settings::LoadForApplication("", {}, defaults));
  Settings::SetCurrent(defaults);
}

}  // namespace
