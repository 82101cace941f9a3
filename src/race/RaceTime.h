#pragma once

// How a time reads on screen, the same everywhere (the race clock, the result pages, the level
// cards, the rival's line): minutes, seconds and hundredths, "0:34.40", "1:28.47".

#include <string>

namespace game {

class RaceTime {
 public:
  // Whole milliseconds of a race clock in seconds (the same rounding as the kept best times).
  static int Milliseconds(double seconds);
  // "m:ss.cc", hundredths rounded; a negative time reads as 0:00.00.
  static std::string Text(int timeMs);
  // A signed difference of two times: "-1.25", "+0.40", "+1:02.50" from a minute on; when the
  // hundredths round to zero the thousandths show ("-0.001"), so a faster run never reads "-0.00".
  static std::string DifferenceText(int deltaMs);
};

}  // namespace game
