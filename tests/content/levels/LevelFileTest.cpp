/*
 * Feeds level texts to LevelFile and checks the terrain, things, medal times and messages that
 * come out, then checks TerrainProfile on its own. Most tests wrap a few track elements with Level
 * and hand them to Parse, which returns a level or fills in an error. Load does the same for a
 * file under the resource root and logs the error. Damaged medal times are the milder case: they
 * leave a warning in a level that still reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace game;
using platform::LogCapture;
using platform::LogLevel;

std::string Level(const std::string& track, const std::string& levelAttributes = R"(name="T" skybox="2")") {
  return "<level " + levelAttributes + ">\n<track>\n" + track + "</track>\n</level>\n";
}

TEST(LevelFile, BuildsTheTerrainAndPlacesThingsFromTheCursor) {
  // The terrain starts at x = -40 and each piece moves the cursor: the flat ends at 10, the
  // kicker's lip at 18 and its drop at 18.8, the pit at 28.8, the hill at 48.8 and the last flat
  // at 88.8. A dx counts from the cursor, so the crate is at 10 - 5 = 5 and the finish at 48.8 +
  // 10 = 58.8. An x is a position on the track and ignores the cursor.
  const std::string text = Level(R"(<flat length="50"/>
<crate dx="-5" size="1.5"/>
<kicker length="8" height="2"/>
<pit length="10" depth="4" fill="water"/>
<spikes dx="3" length="2"/>
<hill length="20" height="3"/>
<zone x="30" view="far" length="12"/>
<finish dx="10" viewZ="-20"/>
<pace x="5" speed="9"/>
<flat length="40"/>
)",
                                 R"(name="Meadow" skybox="3" reward="120" ground="autumn" friction="0.5")");
  std::string error;
  const auto level = LevelFile::Parse(text, "levels/01.xml", error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->name, "Meadow");
  EXPECT_EQ(level->skybox, 3);
  EXPECT_EQ(level->reward, 120);
  EXPECT_EQ(level->ground, GroundStyle::autumn);
  EXPECT_FLOAT_EQ(level->friction, 0.5f);

  const TerrainProfile& ground = level->terrain;
  EXPECT_FLOAT_EQ(ground.firstX(), -40.0f);
  EXPECT_FLOAT_EQ(ground.HeightAt(0), 0.0f);
  EXPECT_NEAR(ground.HeightAt(18.0f), 2.0f, 1e-4);   // top of the kicker's lip
  EXPECT_NEAR(ground.HeightAt(18.8f), 0.0f, 1e-4);   // back down after the drop
  EXPECT_NEAR(ground.HeightAt(23.8f), -4.0f, 1e-4);  // pit floor
  EXPECT_NEAR(ground.HeightAt(28.8f), 0.0f, 1e-4);
  EXPECT_NEAR(ground.HeightAt(38.8f), 3.0f, 1e-3);  // hill top
  EXPECT_FLOAT_EQ(ground.lastX(), 88.8f);
  // Each x must be greater than the one before, so even a drop takes some width, such as 18 to
  // 18.8 behind the kicker. Equal values would leave a slope between two points with a width of
  // zero.
  for (std::size_t i = 1; i < ground.points().size(); ++i) {
    ASSERT_GT(ground.points()[i].x, ground.points()[i - 1].x) << i;
  }

  ASSERT_EQ(level->props.size(), 1u);
  EXPECT_FLOAT_EQ(level->props[0].x, 5.0f);
  EXPECT_FLOAT_EQ(level->props[0].size, 1.5f);
  // The filling of the pit and the separate spikes end up in one list, in the order of the file.
  ASSERT_EQ(level->hazards.size(), 2u);
  EXPECT_EQ(level->hazards[0].kind, HazardKind::water);
  EXPECT_FLOAT_EQ(level->hazards[0].x, 18.8f);
  EXPECT_FLOAT_EQ(level->hazards[0].length, 10.0f);
  EXPECT_FLOAT_EQ(level->hazards[0].height, 2.4f);
  EXPECT_EQ(level->hazards[1].kind, HazardKind::spikes);
  EXPECT_FLOAT_EQ(level->hazards[1].x, 31.8f);
  ASSERT_EQ(level->zones.size(), 1u);
  EXPECT_TRUE(level->zones[0].isFarView);
  EXPECT_FLOAT_EQ(level->zones[0].x, 30.0f);
  EXPECT_FLOAT_EQ(level->finishX, 58.8f);
  EXPECT_FLOAT_EQ(level->finishView.z, -20.0f);
  // Only viewZ was given, so x shows the default.
  EXPECT_FLOAT_EQ(level->finishView.x, 5.0f);
  ASSERT_EQ(level->pace.size(), 1u);
  EXPECT_FLOAT_EQ(level->pace[0].x, 5.0f);
}

TEST(LevelFile, NamesTheFileLineAndProblemOfABadLevel) {
  platform::Log::SetEchoToStderr(false);
  const std::string finish = "<flat length=\"100\"/>\n<finish dx=\"-30\"/>\n";
  struct Case {
    std::string text;
    std::string expected;
  };
  // Each text has one thing wrong with it, so the message can be tied to it. For instance, a flat
  // of 60 ends at x = 20 with the finish right there, which leaves no ground past the line; a flat
  // of 42 ends at 2, so the drop after it comes too close to the start.
  const std::vector<Case> cases = {
      {"<level name=\"T\" skybox=\"2\"><track><flat length=\"80\"/>", "levels/07.xml:1"},  // not well-formed
      {"<course/>", "levels/07.xml:1: the document element must be <level>"},
      {Level(finish, R"(skybox="2")"), "levels/07.xml:1: <level> needs a name"},
      {Level(finish, R"(name="T" skybox="10")"), "skybox=\"10\" is outside 1 ... 9"},
      {Level(finish, R"(name="T")"), "<level> needs the attribute skybox"},
      {Level(finish, R"(name="T" skybox="2" ground="moon")"), "ground=\"moon\" is not one of"},
      {Level("<flat length=\"12abc\"/>\n" + finish), "levels/07.xml:3: length=\"12abc\" is not a number"},
      {Level("<flat length=\"-5\"/>\n" + finish), "levels/07.xml:3: length=\"-5\" is outside"},
      {Level("<flat/>\n" + finish), "levels/07.xml:3: <flat> needs the attribute length"},
      {Level("<tunnel length=\"5\"/>\n" + finish), "levels/07.xml:3: unknown element <tunnel>"},
      {Level("<flat length=\"100\"/>\n"), "the track has no <finish>"},
      {Level(finish + "<finish/>\n"), "more than one <finish>"},
      {Level("<flat length=\"60\"/>\n<finish/>\n"), "at least 20 past the finish line"},
      {Level("<flat length=\"42\"/>\n<drop depth=\"2\"/>\n<flat length=\"60\"/>\n<finish dx=\"-30\"/>\n"),
       "the ground must be level at height 0"},
      {Level(finish + "<crate x=\"3\" dx=\"2\"/>\n"), "levels/07.xml:5: <crate> takes x or dx, not both"},
      {Level(finish + "<spikes x=\"-1\" length=\"2\"/>\n"), "a hazard lies on the start"},
      {Level(finish + "<zone view=\"wide\" length=\"4\"/>\n"), "<zone> needs view=\"far\" or view=\"close\""},
      {Level("<pit length=\"1.5\" depth=\"2\"/>\n" + finish), "the pit's walls are wider than the pit"},
      {Level("<flat length=\"40\"/><pit length=\"9\" depth=\"2\" fill=\"acid\"/>\n" + finish),
       "fill=\"acid\" is not one of water, lava, spikes"},
      {"<level name=\"T\" skybox=\"1\"/>", "the level has no <track>"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelFile::Parse(c.text, "levels/07.xml", error)) << c.text;
    // The expected text may be part of the message. That lets the first case name just file and
    // line, without the wording for text that is not well-formed.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.text;
  }
  platform::Log::SetEchoToStderr(true);
}

TEST(LevelFile, LoadLogsOneErrorNamingTheFile) {
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.File("levels"));
  testing_support::TempFolder::Write(folder.File("levels/04.xml"), Level("<flat length=\"nope\"/>\n"));
  platform::Resources::SetRootOverride(folder.path);
  platform::Log::SetEchoToStderr(false);
  LogCapture log;
  EXPECT_FALSE(LevelFile::Load("levels/04.xml"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "level levels/04.xml:3: length=\"nope\" is not a number"));
  EXPECT_FALSE(LevelFile::Load("levels/05.xml"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "level levels/05.xml: the file cannot be read"));
  platform::Resources::SetRootOverride("");
  platform::Log::SetEchoToStderr(true);
}

// Each limit is reached by a level that still reads and passed by one that is refused, naming the
// file, the line and the limit. Before the limits, levels like these took over a minute for 300 frames.
TEST(LevelFile, RefusesALevelBeyondALimit) {
  const auto repeat = [](const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string start = "<flat length=\"100\"/>\n<finish dx=\"-30\"/>\n";  // the finish at x = 30
  struct Case {
    const char* limit;
    // Called with false it builds a level exactly at the limit, with true one just past it. In
    // sums the bool counts as 0 or 1, so "+ over" adds a single byte, piece or thing.
    std::function<std::string(bool over)> level;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"file size",
       [&](bool over) {
         const std::string level = Level(start);
         // Pads the file with an XML comment. The 7 stands for the four characters that open it
         // and the three that close it, so the total is exactly kMaxFileBytes, or one byte more.
         return "<!--" + std::string(LevelFile::kMaxFileBytes + over - level.size() - 7, 'x') + "-->" + level;
       },
       "levels/07.xml: the file is larger than 128 KiB"},
      {"terrain pieces",
       [&](bool over) {
         // One less than the limit, because the flat in start is a piece already: 1 + 599 = 600.
         // The next case subtracts one in the same way, for the finish, which counts as a thing.
         return Level(start + repeat("<flat length=\"1\"/>\n", LevelFile::kMaxTerrainPieces - 1 + over));
       },
       "more than 600 terrain pieces"},
      {"things",
       [&](bool over) { return Level(start + repeat("<pace speed=\"5\"/>\n", LevelFile::kMaxThings - 1 + over)); },
       "more than 200 things"},
      {"obstacles",
       [&](bool over) {
         // No subtraction here, since start holds no obstacle. Even 41 barrels stay far below the
         // limit of 200 things, so it is the obstacle limit that refuses them.
         return Level(start + repeat("<barrel dx=\"-30\"/>\n", static_cast<int>(LevelFile::kMaxObstacles) + over));
       },
       "more than 40 loose obstacles"},
      {"points",  // 1 + 1 + 13 x 600 from the bumps, then one per flat
       [&](bool over) {
         // The bumps and what comes before them make 7802 points, so 198 flats reach 8000 and 199
         // pass it. That is 212 pieces and a track of about 1600, well inside the other limits.
         return Level(start + repeat("<bumps length=\"100\" height=\"0.1\" count=\"100\"/>\n", 13) +
                      repeat("<flat length=\"1\"/>\n", static_cast<int>(LevelFile::kMaxPoints) - 7802 + over));
       },
       "more than 8000 points"},
      {"piece length",
       [&](bool over) { return Level(start + (over ? "<flat length=\"1000.5\"/>\n" : "<flat length=\"1000\"/>\n")); },
       "length=\"1000.5\" is outside 0.05 ... 1000"},
      {"bumps",
       [&](bool over) {
         return Level(start + "<bumps length=\"200\" height=\"0.2\" count=\"" + (over ? "101" : "100") + "\"/>\n");
       },
       "count=\"101\" is outside 1 ... 100"},
      {"total length",  // from -40: 100 + 11 x 1000 + 900
       [&](bool over) {
         // 100 + 11000 + 900 = 12000, with no piece over its own limit of 1000; the other variant
         // is half a unit longer.
         return Level(start + repeat("<flat length=\"1000\"/>\n", 11) +
                      (over ? "<flat length=\"900.5\"/>\n" : "<flat length=\"900\"/>\n"));
       },
       "longer than 12000"},
      {"height",
       [&](bool over) {
         // The drop goes down to -200 and the step back up to 300, a span of 500. The limit
         // therefore applies from the lowest to the highest point, not to the height above 0.
         return Level(start + "<flat length=\"30\"/>\n<drop depth=\"200\"/>\n<step height=\"" +
                      (over ? "500.5" : "500") + "\"/>\n<flat length=\"30\"/>\n");
       },
       "spans more than 500"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The level at the limit has to read, or a limit set too low would pass unnoticed.
    EXPECT_TRUE(LevelFile::Parse(c.level(false), "levels/07.xml", error)) << c.limit << ": " << error;
    EXPECT_FALSE(LevelFile::Parse(c.level(true), "levels/07.xml", error)) << c.limit;
    // A match at position 0 means that the message starts with the file name.
    EXPECT_EQ(error.rfind("levels/07.xml:", 0), 0u) << c.limit << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.limit << ": " << error;
  }
}

TEST(LevelFile, EveryShippedLevelReadsWithItsMedalTimes) {
  for (int n = 1; n <= LevelFile::kLevelCount; ++n) {
    LogCapture log;
    const auto level = LevelFile::Load(LevelFile::PathOf(n));
    ASSERT_TRUE(level) << LevelFile::PathOf(n) << (log.lines().empty() ? "" : ": " + log.lines().back().text);
    // Any line in the log fails the test, a warning included, so a shipped level cannot lose a
    // medal unnoticed.
    EXPECT_TRUE(log.lines().empty()) << LevelFile::PathOf(n) << ": " << log.lines().front().text;
    ASSERT_TRUE(level->goldMs && level->silverMs) << LevelFile::PathOf(n);
    EXPECT_LT(*level->goldMs, *level->silverMs) << LevelFile::PathOf(n);
  }
}

// The times expected from the attributes, in milliseconds; an empty optional means that the medal
// cannot be won.
struct MedalCase {
  const char* attributes;
  std::optional<int> goldMs;
  std::optional<int> silverMs;
  const char* warning;  // "" for none
};

// A medal time that cannot be used takes that medal away, never the level.
TEST(LevelFile, AMissingOrDamagedMedalTimeOnlyTakesThatMedalAway) {
  // Seconds in the file become milliseconds: 41.5 gives 41500. Where silver is faster than gold,
  // gold stays and silver goes. With both times unusable, the warning checked is the one for gold,
  // which comes first.
  const MedalCase cases[] = {
      {R"(gold="41.5" silver="47")", 41500, 47000, ""},
      {R"(gold="41.25")", 41250, std::nullopt, ""},
      {"", std::nullopt, std::nullopt, ""},
      {R"(gold="fast" silver="47")", std::nullopt, 47000, R"(gold="fast" is not a time)"},
      {R"(gold="-3" silver="47")", std::nullopt, 47000, R"(gold="-3" is not a time)"},
      {R"(gold="0" silver="nan")", std::nullopt, std::nullopt, R"(gold="0" is not a time)"},
      {R"(gold="41" silver="99999")", 41000, std::nullopt, R"(silver="99999" is not a time)"},
      {R"(gold="47" silver="41")", 47000, std::nullopt, R"(silver="41" is faster than gold="47")"},
  };
  for (const MedalCase& c : cases) {
    std::string error;
    // The flat of 120 ends at 80 and the finish stands at 30, so the track itself is valid and the
    // medal attributes are all that differs.
    const auto level = LevelFile::Parse(
        Level(R"(<flat length="120"/><finish dx="-50"/>)", std::string(R"(name="T" skybox="2" )") + c.attributes),
        "levels/03.xml", error);
    ASSERT_TRUE(level) << c.attributes << ": " << error;
    EXPECT_EQ(level->goldMs, c.goldMs) << c.attributes;
    EXPECT_EQ(level->silverMs, c.silverMs) << c.attributes;
    if (*c.warning == '\0') {
      EXPECT_TRUE(level->warnings.empty()) << c.attributes << ": " << level->warnings.front();
    } else {
      ASSERT_FALSE(level->warnings.empty()) << c.attributes;
      EXPECT_EQ(level->warnings.front().rfind("levels/03.xml:", 0), 0u) << level->warnings.front();
      EXPECT_NE(level->warnings.front().find(c.warning), std::string::npos) << level->warnings.front();
    }
  }
}

TEST(TerrainProfile, HeightSlopeAndRangesHoldBeyondTheEnds) {
  // A slope up to 5, a level stretch, then a steep fall to 1 within 2 units. Outside 0 to 22 the
  // height of the nearest end carries on with slope 0.
  const TerrainProfile ground({{0, 0}, {10, 5}, {20, 5}, {22, 1}});
  EXPECT_FLOAT_EQ(ground.HeightAt(-5), 0.0f);
  EXPECT_FLOAT_EQ(ground.HeightAt(5), 2.5f);
  EXPECT_FLOAT_EQ(ground.HeightAt(21), 3.0f);
  EXPECT_FLOAT_EQ(ground.HeightAt(30), 1.0f);
  EXPECT_FLOAT_EQ(ground.SlopeAt(5), 0.5f);
  EXPECT_FLOAT_EQ(ground.SlopeAt(15), 0.0f);
  EXPECT_FLOAT_EQ(ground.SlopeAt(40), 0.0f);
  // The slope is 5 / 10 = 0.5, and its arc tangent is 26.565 degrees.
  EXPECT_NEAR(ground.SlopeDegreesAt(5), 26.565f, 1e-3);
  // The ends of the range may come in either order. Between 8 and 21 the ground goes from 4 up to
  // 5 and down to 3, so the minimum is 3 and the maximum 5.
  EXPECT_FLOAT_EQ(ground.MinHeight(21, 8), 3.0f);
  EXPECT_FLOAT_EQ(ground.MaxHeight(8, 21), 5.0f);
  // A profile without points counts as flat ground at height 0.
  EXPECT_FLOAT_EQ(TerrainProfile().HeightAt(3), 0.0f);
}

}  // namespace
