/*
 * Builds clips from WAV bytes, sample vectors, a function of time and deferred makers, then checks
 * their lengths, their samples and what is refused. A refused clip comes back null and leaves a
 * line in the log, which the tests capture while the echo to stderr is off. Deferred clips
 * announce their length at once and make their samples when samples() is first read. The synth
 * recipes follow the same path, so their test checks isMade() before it touches the samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

namespace {
using namespace platform;

// A minimal PCM WAV file in memory.
std::vector<std::uint8_t> Wav(int channels, int rate, int bitsPerSample, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  // Writes the low byte first, as WAV requires, whatever the byte order of the machine: 44100 is
  // 0xAC44 and becomes 44 AC 00 00.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // Byte by byte: a range insert here trips a false g++ 12 -Wstringop-overflow in Release builds.
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  // Bytes in one sample frame: 2 channels of 16 bits give 4, which at 22050 Hz makes a byte rate
  // of 88200.
  int blockAlign = channels * bitsPerSample / 8;
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field. The full header is 44 bytes, so 36 of
  // them count, plus the data.
  u32(static_cast<std::uint32_t>(36 + data.size()));
  tag("WAVE");
  tag("fmt ");
  // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * blockAlign));
  u16(static_cast<std::uint16_t>(blockAlign));
  u16(static_cast<std::uint16_t>(bitsPerSample));
  tag("data");
  u32(static_cast<std::uint32_t>(data.size()));
  // RIFF pads odd-sized chunks and no pad byte is written here, so data should have an even size,
  // as 4000, 88200 and 882 do.
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Restores the echo from its destructor, so it comes back even when an ASSERT leaves the test
// early. It sets true, not the former state, so an inner instance would turn the echo on for the
// outer one.
struct QuietLog {
  QuietLog() { Log::SetEchoToStderr(false); }
  ~QuietLog() { Log::SetEchoToStderr(true); }
};

TEST(AudioClip, WavKeepsItsRateAndLength) {
  QuietLog quiet;
  struct Case {
    int channels, rate, bits;
    std::size_t bytes;
    std::int64_t lengthUs;
  };
  const Case cases[] = {
      {1, 8000, 8, 4000, 500'000},           // 8-bit mono: 4000 frames
      {2, 22050, 16, 22050 * 4, 1'000'000},  // 16-bit stereo: 22050 frames
      {1, 44100, 16, 2 * 441, 10'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " ch " + std::to_string(c.bits) + " bit");
    // Silence is 128 in 8-bit WAV, whose samples are unsigned, and 0 in 16-bit.
    std::vector<std::uint8_t> data(c.bytes, c.bits == 8 ? 128 : 0);
    auto bytes = Wav(c.channels, c.rate, c.bits, data);
    auto clip = AudioClip::FromWavData("wav", bytes.data(), bytes.size());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->lengthUs(), c.lengthUs);
  }
}

TEST(AudioClip, UnusableDataIsRefusedWithOneErrorLine) {
  QuietLog quiet;
  LogCapture log;
  // Starts with a real RIFF tag but has no WAVE at byte 8, so the first tag alone must not be
  // enough.
  const char garbage[] = "RIFF not really a wave";
  EXPECT_FALSE(AudioClip::FromWavData("garbage", garbage, sizeof garbage));
  EXPECT_FALSE(AudioClip::FromWavData("nothing", nullptr, 0));
  EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/sound.wav"));
  // Sixty samples make ten whole frames of six channels, so it is the channel count that is
  // refused, not the length.
  EXPECT_FALSE(AudioClip::Create("surround", std::vector<std::int16_t>(60), 6, 44100));
  EXPECT_FALSE(AudioClip::Create("no rate", std::vector<std::int16_t>(60), 1, 0));
  EXPECT_FALSE(AudioClip::Synthesize("negative", -1.0, [](double) { return 0.0f; }));
  // Six refusals and six lines: none may be silent and none may log twice.
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "audio clip 'garbage'"));
}

TEST(AudioClip, StereoLengthCountsFramesAndDropsAHalfFrame) {
  // 44101 samples are 22050 stereo frames and one left over. The odd sample is dropped, leaving
  // 44100 and exactly half a second.
  auto clip = AudioClip::Create("odd", std::vector<std::int16_t>(44101), 2, 44100);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleFrames(), 22050);
  EXPECT_EQ(clip->lengthUs(), 500'000);
  EXPECT_EQ(clip->samples().size(), 44100u);
}

TEST(AudioClip, SynthesizedSamplesAreClampedAndNaNIsSilence) {
  // 0.001 s at 8000 Hz is 8 samples. The first falls in the part that returns 5.0 and is clamped
  // to full scale; the last falls in the NaN part and must become 0, as converting NaN to an
  // integer is undefined.
  auto clip = AudioClip::Synthesize(
      "wild", 0.001, [](double t) { return t < 0.0005 ? 5.0f : std::nanf(""); }, 8000);
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->samples().size(), 8u);
  EXPECT_EQ(clip->samples().front(), 32767);
  EXPECT_EQ(clip->samples().back(), 0);
}

// Largest step between neighbouring samples, and the step from the last sample back to the first.
std::pair<int, int> Steps(const AudioClip& clip) {
  const auto& s = clip.samples();
  int largest = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    // The 16-bit values are promoted to int before subtracting, so a step as large as 65535 does
    // not overflow. Neighbours in the vector are neighbours in time for mono clips; in stereo they
    // would be different channels.
    largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  }
  // Needs a clip with at least one sample, since front() and back() are undefined on an empty
  // vector.
  return {largest, std::abs(s.front() - s.back())};
}

TEST(AudioClip, DeferredSamplesAreMadeOnceOnFirstReadAtTheAnnouncedLength) {
  for (std::size_t made : {std::size_t{150}, std::size_t{40}}) {
    int calls = 0;
    // The maker holds references to locals of this loop, which is fine because the clip is read
    // and released within the same round.
    auto clip = AudioClip::Deferred("later", 100, 2, 1000, [&] {
      ++calls;
      return std::vector<std::int16_t>(made, 7);
    });
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleFrames(), 100);
    EXPECT_EQ(clip->lengthUs(), 100'000);
    EXPECT_FALSE(clip->isMade());
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(clip->samples().size(), 200u) << made;  // cut or padded to 100 stereo frames
    EXPECT_EQ(clip->samples().front(), 7);
    EXPECT_EQ(clip->samples().back(), made >= 200 ? 7 : 0);
    // samples() has been read several times by now, yet the maker ran once: the result is kept.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(clip->isMade());
  }
  QuietLog quiet;
  LogCapture log;
  EXPECT_EQ(AudioClip::Deferred("none", 10, 1, 1000, nullptr), nullptr);
  EXPECT_EQ(AudioClip::Deferred("negative", -1, 1, 1000, [] { return std::vector<std::int16_t>{}; }), nullptr);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(SoundSynth, RecipesAreAudibleUnclippedAndRepeatable) {
  struct Case {
    const char* name;
    // Lambdas that capture nothing convert to this pointer type, so recipes that take an argument
    // fit beside the plain functions.
    std::shared_ptr<AudioClip> (*make)();
    float lengthS;
    bool loops;
  };
  const Case cases[] = {
      {"click", &SoundSynth::Click, 0.05f, false},
      {"coin", &SoundSynth::Coin, 0.4f, false},
      {"win", &SoundSynth::WinJingle, 1.4f, false},
      {"lose", &SoundSynth::LoseJingle, 1.4f, false},
      {"engine", [] { return SoundSynth::EngineLoop(); }, 1.0f, true},
      {"menu tune", [] { return SoundSynth::Tune(0); }, 8.0f, true},
      {"race tune", [] { return SoundSynth::Tune(1); }, 8.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = c.make();
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), c.lengthS, 1e-4);
    EXPECT_FALSE(clip->isMade()) << "made before anything needed its samples";
    int peak = 0;
    for (auto s : clip->samples()) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 32767 / 2) << "audible";
    EXPECT_LT(peak, 32767) << "never clipped";
    // Builds a second clip from scratch, so a recipe that draws on unseeded noise or on leftover
    // state would fail here.
    EXPECT_EQ(c.make()->samples(), clip->samples()) << "the same recipe gives the same sound";
    if (c.loops) {
      auto [largest, wrap] = Steps(*clip);
      // The jump from the last sample to the first may be no bigger than a step the sound already
      // contains.
      EXPECT_LE(wrap, largest) << "the end joins the start with no click";
    }
  }
}

}  // namespace
