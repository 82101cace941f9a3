/*
 * Pins down how race times and time differences become text and how a clock in seconds becomes
 * whole milliseconds, using small tables of rounding edges and extreme values.
 */
#include <gtest/gtest.h>

#include "race/RaceTime.h"

namespace {

using game::RaceTime;

// Halves round up and carry: 59'995 ms is 59.995 s, which becomes 1:00.00.
TEST(RaceTime, EveryTimeReadsMinutesSecondsAndHundredths) {
  const struct {
    int ms;
    const char* text;
  } cases[] = {
      {0, "0:00.00"},          {34'400, "0:34.40"}, {34'444, "0:34.44"}, {34'445, "0:34.45"},  // rounded
      {59'994, "0:59.99"},     {59'995, "1:00.00"}, {88'470, "1:28.47"}, {600'000, "10:00.00"},
      {3'599'990, "59:59.99"}, {-20, "0:00.00"},  // a clock never reads negative
  };
  for (const auto& c : cases) EXPECT_EQ(RaceTime::Text(c.ms), c.text) << c.ms;
}

// Three decimals appear only where hundredths would show zero: -4 ms stays -0.004, while -5 ms
// rounds to -0.01.
TEST(RaceTime, DifferencesShowThousandthsRatherThanAZero) {
  const struct {
    int deltaMs;
    const char* text;
  } cases[] = {
      {-1, "-0.001"},
      {-4, "-0.004"},
      {-5, "-0.01"},  // the hundredths no longer round to zero
      {3, "+0.003"},
      {0, "+0.000"},
      {-1'250, "-1.25"},
      {400, "+0.40"},
      {-59'996, "-1:00.00"},
      {62'500, "+1:02.50"},
      {-2'000'000'000, "-33333:20.00"},  // no overflow at the ends of the range
  };
  for (const auto& c : cases) EXPECT_EQ(RaceTime::DifferenceText(c.deltaMs), c.text) << c.deltaMs;
}

// 22.0995 s is 22'099.5 ms and rounds up.
TEST(RaceTime, AClockInSecondsBecomesWholeMilliseconds) {
  EXPECT_EQ(RaceTime::Milliseconds(22.0995), 22'100);
  EXPECT_EQ(RaceTime::Milliseconds(0.0004), 0);
  EXPECT_EQ(RaceTime::Milliseconds(1e12), 2'000'000'000) << "held inside an int";
}

}  // namespace
