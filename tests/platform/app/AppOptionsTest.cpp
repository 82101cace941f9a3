/*
 * Feeds argument lists to the command line parser and checks the options or the error text that
 * come back. The Parse helper builds the argv array, so a test states just the arguments after the
 * program name. The remaining tests read the usage text, the controls text made from key bindings,
 * and the choice between a window and no display. Tests that parse twice into one options object
 * see the later values on top of the earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/AppOptions.h"

namespace {
using namespace platform;

// The game's own counts: ten levels, five bikes.
constexpr ContentCounts kCounts{10, 5};

// The list is taken by value and lives until this call returns, which keeps the c_str() pointers
// in argv valid while the parser runs. Tests read the options after that, so the parser must store
// copies of the text and not the pointers. With no arguments argc is 1, as the program name fills
// argv[0].
bool Parse(std::vector<std::string> args, AppOptions& options, std::string& error, ContentCounts counts = kCounts) {
  std::vector<const char*> argv{"zarnic-bike"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error, counts);
}

TEST(AppOptions, DefaultsWithNoArguments) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  // Not given is -1 because --frames 0 is a legal request and must stay distinct from it.
  EXPECT_EQ(options.frames, -1);
  EXPECT_EQ(options.frameTime, 0.0);
  EXPECT_FALSE(options.headless || options.help || options.version || options.autoplay || options.verbose);
  // Zero lies below the accepted range, which starts at 1, so for level and bike it can stand for
  // not given.
  EXPECT_EQ(options.level, 0);
  EXPECT_EQ(options.bike, 0);
  EXPECT_TRUE(options.scene.empty() && options.dataDir.empty() && options.overrides.empty());
}

TEST(AppOptions, ParsesEveryOption) {
  AppOptions options;
  std::string error;
  // Mixes the two spellings, "--name value" and "--name=value". --help and --version do not end
  // the parse: --input and --races come after them and must still be stored.
  ASSERT_TRUE(Parse({"--headless", "--frames",
                     "10",         "--frame-time=0.02",
                     "--data-dir", "/tmp/d",
                     "--settings", "my.ini",
                     "--set",      "store.address=https://a.b/c=d",
                     "--set=x.y=", "--scene",
                     "InGame",     "--screenshot",
                     "out.png",    "--level",
                     "3",          "--bike=2",
                     "--autoplay", "--help",
                     "--version",  "--verbose",
                     "--input",    "keys.txt",
                     "--races",    "12"},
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
  EXPECT_EQ(options.inputScript, "keys.txt");
  EXPECT_EQ(options.level, 3);
  EXPECT_EQ(options.bike, 2);
  EXPECT_EQ(options.races, 12);
  EXPECT_TRUE(options.autoplay && options.help && options.version && options.verbose);
}

TEST(AppOptions, LevelAndBikeStayWithinTheGamesCounts) {
  AppOptions options;
  std::string error;
  // Both upper bounds are inclusive: 10 of 10 levels and 5 of 5 bikes pass, while the refusal
  // table below has 11 and 6 fail.
  ASSERT_TRUE(Parse({"--level", "10", "--bike", "5"}, options, error)) << error;
  EXPECT_EQ(options.level, 10);
  EXPECT_EQ(options.bike, 5);
  // Without counts (a game that gives none) any number from 1 goes.
  ASSERT_TRUE(Parse({"--level", "99"}, options, error, {})) << error;
  EXPECT_EQ(options.level, 99);
}

TEST(AppOptions, LaterOptionWins) {
  AppOptions options;
  std::string error;
  // A repeated option is no error and its values do not add up: 5 is stored first, then replaced
  // by 0.
  ASSERT_TRUE(Parse({"--frames", "5", "--frames", "0"}, options, error));
  EXPECT_EQ(options.frames, 0);
}

TEST(AppOptions, RefusesBadInputWithAMessage) {
  // The message is matched as a part of the error text, so a row can pin a whole sentence or just
  // the option's name or the quoted value.
  struct Case {
    std::vector<std::string> args;
    std::string messagePart;
  };
  // Numbers must be used up to their last character, so "10x" and "0.016s" fail, and a 20-digit
  // count is refused instead of wrapping. Frame times must be finite and above zero. A --set needs
  // a key and an '=', though "x.y=" with an empty value passes in the test above. Flags refuse a
  // value even when it reads like yes.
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
      {{"--level", "0"}, "--level needs a number from 1 to 10, got '0'"},
      {{"--level", "11"}, "--level needs a number from 1 to 10, got '11'"},
      {{"--level=99"}, "'99'"},
      {{"--bike", "6"}, "--bike needs a number from 1 to 5, got '6'"},
      {{"--bike", "9"}, "'9'"},
      {{"--verbose=1"}, "--verbose takes no value"},
      {{"--bike", "1.5"}, "--bike"},
      {{"--set", "novalue"}, "key=value"},
      {{"--set", "=v"}, "key=value"},
      {{"--scene", ""}, "--scene needs a non-empty value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--races", "0"}, "--races needs a whole number of races (1 or more), got '0'"},
      {{"--races", "3x"}, "'3x'"},
  };
  for (const auto& c : cases) {
    // Fresh objects for each row keep a message left by an earlier row from satisfying this one.
    AppOptions options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, options, error)) << c.args.front();
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.args.front() << ": " << error;
  }
}

// --config-url is a --set of config.url, in its place among the others; --print-config runs headless.
TEST(AppOptions, ConfigurationOptions) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(
      Parse({"--set", "config.url=a", "--config-url", "http://127.0.0.1:8000/c.xml", "--print-config"}, options, error))
      << error;
  using Pair = std::pair<std::string, std::string>;
  // Both entries stay, in command line order. The list is not merged by key, so whoever applies it
  // sees "a" first and the address second.
  EXPECT_EQ(options.overrides, (std::vector<Pair>{{"config.url", "a"}, {"config.url", "http://127.0.0.1:8000/c.xml"}}));
  EXPECT_TRUE(options.printConfig);
  EXPECT_TRUE(options.headless);
  // As the last argument it has nothing to take as its value, so the parse fails just as a bare
  // --frames does.
  EXPECT_FALSE(Parse({"--config-url"}, options, error));
}

TEST(AppOptions, UsageListsEveryOptionWithTheRanges) {
  const std::string usage = CommandLineUsage(kCounts);
  for (const char* name : {"--help", "--version", "--headless", "--frames", "--frame-time", "--data-dir", "--settings",
                           "--set", "--scene", "--screenshot", "--input", "--level", "--bike", "--autoplay", "--races",
                           "--verbose", "--config-url", "--print-config", "xvfb-run"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
  // The ranges come from the counts passed in, 10 and 5, and are the same limits the parser
  // enforces.
  EXPECT_NE(usage.find("level N (1 to 10)"), std::string::npos) << usage;
  EXPECT_NE(usage.find("bike N (1 to 5)"), std::string::npos) << usage;
}

TEST(AppOptions, ControlsUsageShowsTheBindingsAsBound) {
  std::vector<ControlBinding> bindings = ControlBinding::Defaults();
  std::vector<std::string> unknown;
  // Relies on the throttle binding being the first default. Its keys are replaced as a whole, so
  // UpArrow must vanish from the row.
  bindings[0] = ControlBinding::Parse("ForwardInput", "Space, PadA", unknown);
  const std::string text = ControlsUsage(bindings);
  // Returns one row of the text, or an empty string when there is none. The two leading spaces
  // keep "back" from matching inside "lean back", where a single space stands before it. A last
  // row without a newline still works, since substr stops at the end of the text.
  auto line = [&text](const std::string& start) {
    const auto at = text.find("  " + start);
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
  };
  EXPECT_NE(line("throttle").find("Space"), std::string::npos) << text;
  EXPECT_NE(line("throttle").find("PadA"), std::string::npos) << text;
  EXPECT_EQ(line("throttle").find("UpArrow"), std::string::npos) << "the rebound keys, not the defaults";
  EXPECT_NE(line("brake / reverse").find("DownArrow, S"), std::string::npos) << text;
  EXPECT_NE(line("lean back").find("PadLeftStickLeft"), std::string::npos) << text;
  EXPECT_NE(line("lean forward").find("RightArrow, D"), std::string::npos) << text;
  EXPECT_NE(line("boost").find("LeftShift"), std::string::npos) << text;
  EXPECT_NE(line("back").find("Escape"), std::string::npos) << text;
  EXPECT_NE(line("fullscreen").find("F11"), std::string::npos) << text;
  EXPECT_EQ(line("restart the race"), "") << "no row for an action not given";
}

TEST(AppOptions, ControlsUsageShowsTheRestartAction) {
  std::vector<ControlBinding> bindings = ControlBinding::Defaults();
  // The restart action is not among Defaults(), so its row appears once these extra bindings are
  // appended.
  for (const ControlBinding& action : ControlBinding::ActionDefaults()) bindings.push_back(action);
  const std::string text = ControlsUsage(bindings);
  const auto at = text.find("  restart the race");
  // Has to stop the test here, because substr throws when given npos as its start.
  ASSERT_NE(at, std::string::npos) << text;
  const std::string row = text.substr(at, text.find('\n', at) - at);
  // The spaces around R demand the key as a word of its own; a name such as RightArrow would not
  // match.
  EXPECT_NE(row.find(" R "), std::string::npos) << row;
  EXPECT_NE(row.find("PadY"), std::string::npos) << row;
}

TEST(AppOptions, AWindowNeedsADisplayOrANamedDriver) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* driver;
    DisplayCheck expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, DisplayCheck::NoDisplay},
      {"", "", "", DisplayCheck::NoDisplay},  // set but empty is unset
      {":0", nullptr, nullptr, DisplayCheck::Window},
      {nullptr, "wayland-0", nullptr, DisplayCheck::Window},
      {nullptr, nullptr, "offscreen", DisplayCheck::Window},  // asked for by name: the user's choice
      {nullptr, nullptr, "kmsdrm", DisplayCheck::Window},
      {"", "", "dummy", DisplayCheck::Window},
  };
  for (const Case& c : cases) {
    // Null pointers are printed as "null", since streaming a null char pointer is undefined
    // behaviour.
    EXPECT_EQ(CheckDisplay(c.display, c.wayland, c.driver), c.expected)
        << (c.display ? c.display : "null") << " / " << (c.wayland ? c.wayland : "null") << " / "
        << (c.driver ? c.driver : "null");
  }
}

}  // namespace
