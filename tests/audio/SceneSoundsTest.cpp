/*
 * Measures the game's sound clips sample by sample and holds them to a peak limit, a loudness
 * target and, for loops, a smooth seam. Measure turns a clip into Levels, and the table in the
 * test gives each clip its target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "audio/SceneSounds.h"
#include "game/Game.h"

namespace {

using game::SceneSounds;

struct Levels {
  double peak;       // 0..1
  double loudestDb;  // the loudest 100 ms, dBFS RMS
};

// Slides a window over the clip: each step adds the square of the new sample and takes off the one
// that drops out, so the cost stays linear. The window is 4410 samples, 100 ms at 44.1 kHz, or the
// whole clip if that is shorter.
Levels Measure(const platform::AudioClip& clip) {
  const auto& s = clip.samples();
  const std::size_t window = std::min<std::size_t>(4410, s.size());
  double sum = 0.0;
  double loudest = 0.0;
  int peak = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    loudest = std::max(loudest, sum);
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  }
  return {peak / 32768.0, 20.0 * std::log10(std::sqrt(loudest / static_cast<double>(window)) / 32768.0)};
}

// The game's sounds sit together: no clipping, effects a few dB over the music, loops seamless.
TEST(SceneSounds, TheGamesSoundsAreLevelledToSitTogether) {
  game::ResetStatics();
  struct Case {
    const char* name;
    std::shared_ptr<platform::AudioClip> clip;
    double targetDb;
    bool loops;
  };
  // Targets in dBFS, met within 1 dB. The music at -19 lies 4 to 5 dB under the coin, engine and
  // result sounds.
  const Case cases[] = {{"menu music", SceneSounds::MenuMusic(), -19.0, true},
                        {"race music", SceneSounds::RaceMusic(), -19.0, true},
                        {"click", SceneSounds::ButtonClick(), -20.0, false},
                        {"coin", SceneSounds::Coin(), -15.0, false},
                        {"refused", SceneSounds::Refused(), -18.0, false},
                        {"race won", SceneSounds::RaceWon(), -14.0, false},
                        {"race lost", SceneSounds::RaceLost(), -14.0, false},
                        {"level failed", SceneSounds::LevelFailed(), -14.0, false},
                        {"engine", SceneSounds::EngineLoop(), -15.0, true},
                        {"engine revving", SceneSounds::EngineRevLoop(), -15.0, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.clip) << c.name;
    const Levels levels = Measure(*c.clip);
    EXPECT_LE(levels.peak, 0.9) << c.name << ": no closer than 1 dB to full scale";
    EXPECT_NEAR(levels.loudestDb, c.targetDb, 1.0) << c.name;
    if (c.loops) {
      // The step over the seam is no bigger than the clip's own largest step.
      const auto& s = c.clip->samples();
      int largestStep = 0;
      for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
      // On repeat the last sample is followed by the first; a jump larger than those inside the
      // clip could be heard as a click.
      EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << c.name;
    }
  }
  EXPECT_EQ(SceneSounds::RaceWon(), SceneSounds::RaceWon()) << "made once and shared";
  game::ResetStatics();
}

}  // namespace
