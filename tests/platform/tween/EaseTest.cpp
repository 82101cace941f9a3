/*
 * Pins down the easing curves: their stored numbers and names, their values at and beyond both
 * ends, their continuity, and known points in between. Two entry points are exercised:
 * EaseFraction gives the bare progress of a curve for a time from 0 to 1, and Ease maps that
 * progress onto a start and an end value. Most checks loop over the whole numbering, so a curve
 * added to the enum needs its name in the order table too. The punch curve is treated apart
 * throughout, because it finishes where it began.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/tween/Ease.h"

namespace {
using namespace platform;

// The stored numbering: scene data keeps these numbers, so the order is the contract.
constexpr std::array<const char*, kEaseTypeCount> kOrder = {
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch"};

// The cast checks no range, so loops must keep i below kEaseTypeCount.
EaseType At(int i) { return static_cast<EaseType>(i); }

TEST(EaseTest, NumberingFollowsTheFixedOrder) {
  for (int i = 0; i < kEaseTypeCount; ++i) {
    EXPECT_EQ(EaseTypeName(At(i)), kOrder[static_cast<std::size_t>(i)]) << i;
  }
  // These two pin absolute numbers, counted from 0. An entry slipped into the middle of both the
  // enum and the table would pass the loop above but fail here.
  EXPECT_EQ(static_cast<int>(EaseType::easeOutExpo), 16);
  EXPECT_EQ(static_cast<int>(EaseType::punch), 32);
}

TEST(EaseTest, EveryCurveIsExactAtBothEndsAndClampsOutside) {
  // Awkward floats on purpose: start + (end - start) * 1 would miss end by a rounding step.
  const float start = 0.1f;
  const float end = 0.7f;
  for (int i = 0; i < kEaseTypeCount; ++i) {
    SCOPED_TRACE(kOrder[static_cast<std::size_t>(i)]);
    // Punch returns to rest, so its finish is the start value; every other curve must land on end
    // exactly, hence EXPECT_EQ and not a tolerance.
    const float finish = At(i) == EaseType::punch ? start : end;
    EXPECT_EQ(Ease(At(i), start, end, 0.0f), start);
    EXPECT_EQ(Ease(At(i), start, end, 1.0f), finish);
    EXPECT_EQ(Ease(At(i), start, end, -0.5f), start);
    EXPECT_EQ(Ease(At(i), start, end, 1.5f), finish);
    // A second range, with a negative start and a falling-free whole-number span, checks that the
    // exact landing does not depend on the awkward floats.
    EXPECT_EQ(Ease(At(i), -3.0f, 9.0f, 1.0f), At(i) == EaseType::punch ? -3.0f : 9.0f);
  }
}

TEST(EaseTest, CurvesHaveNoJumpsInside) {
  // A wrong piece of a piecewise curve (bounce, the in-out halves) shows up as a step.
  for (int i = 0; i < kEaseTypeCount; ++i) {
    SCOPED_TRACE(kOrder[static_cast<std::size_t>(i)]);
    double previous = EaseFraction(At(i), 0.0);
    for (int k = 1; k <= 1000; ++k) {
      // Samples lie 0.001 apart, so the 0.06 limit below allows a slope of about 60 while still
      // catching a misplaced piece.
      double value = EaseFraction(At(i), k / 1000.0);
      // Penner's expo curves step by 2^-10 at their ends, elastic swings are steep.
      EXPECT_LT(std::abs(value - previous), 0.06) << "at t=" << k / 1000.0;
      previous = value;
    }
  }
}

TEST(EaseTest, PennerReferenceValues) {
  struct Case {
    EaseType type;
    double t;
    double expected;
  };
  // Points worked out from the formulas. easeInOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and
  // easeInBounce at 0.5 is 1 - 0.765625 = 0.234375. The in-out back and elastic curves are not
  // their in curve squeezed into half the time: halving easeInElastic at 0.5 would give
  // -0.0078125, not 0.01196944442.
  const Case cases[] = {
      {EaseType::easeInQuad, 0.5, 0.25},
      {EaseType::easeOutQuad, 0.5, 0.75},
      {EaseType::easeInOutCubic, 0.25, 0.0625},
      {EaseType::easeOutQuart, 0.5, 0.9375},
      {EaseType::easeInQuint, 0.5, 0.03125},
      {EaseType::easeInSine, 0.5, 0.29289321881},
      {EaseType::easeOutSine, 0.5, 0.70710678118},
      {EaseType::easeInExpo, 0.5, 0.03125},
      {EaseType::easeOutExpo, 0.5, 0.96875},
      {EaseType::easeInOutExpo, 0.25, 0.015625},
      {EaseType::easeInOutCirc, 0.25, 0.0669872981},
      {EaseType::linear, 0.3, 0.3},
      {EaseType::easeOutBounce, 0.5, 0.765625},
      {EaseType::easeInBounce, 0.5, 0.234375},
      {EaseType::easeOutBack, 0.5, 1.0876975},
      {EaseType::easeInOutBack, 0.25, -0.09968184375},
      {EaseType::easeInElastic, 0.5, -0.015625},
      {EaseType::easeOutElastic, 0.25, 0.91161165235},
      {EaseType::easeInOutElastic, 0.25, 0.01196944442},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseFraction(c.type, c.t), c.expected, 1e-6) << EaseTypeName(c.type) << " at " << c.t;
  }
}

TEST(EaseTest, InAndOutCurvesMirrorEachOther) {
  // out(t) = 1 - in(1 - t), and every in-out curve passes the middle at one half.
  const std::array<std::pair<EaseType, EaseType>, 10> pairs = {{
      {EaseType::easeInQuad, EaseType::easeOutQuad},
      {EaseType::easeInCubic, EaseType::easeOutCubic},
      {EaseType::easeInQuart, EaseType::easeOutQuart},
      {EaseType::easeInQuint, EaseType::easeOutQuint},
      {EaseType::easeInSine, EaseType::easeOutSine},
      {EaseType::easeInExpo, EaseType::easeOutExpo},
      {EaseType::easeInCirc, EaseType::easeOutCirc},
      {EaseType::easeInBounce, EaseType::easeOutBounce},
      {EaseType::easeInBack, EaseType::easeOutBack},
      {EaseType::easeInElastic, EaseType::easeOutElastic},
  }};
  for (auto [in, out] : pairs) {
    for (double t : {0.1, 0.33, 0.5, 0.8}) {
      EXPECT_NEAR(EaseFraction(out, t), 1.0 - EaseFraction(in, 1.0 - t), 1e-9) << EaseTypeName(out) << " at " << t;
    }
    // This arithmetic leans on the fixed numbering: easeOutQuad is 1, so 2 is easeInOutQuad.
    // Reordering a family would silently test the wrong curve here.
    auto inOut = static_cast<EaseType>(static_cast<int>(out) + 1);  // each family: in, out, in-out
    EXPECT_NEAR(EaseFraction(inOut, 0.5), 0.5, 1e-9) << EaseTypeName(inOut);
  }
}

TEST(EaseTest, OwnCurvesKeepTheirShape) {
  // Spring overshoots the end and settles; punch kicks to about the end and comes back to rest.
  double springPeak = 0.0;
  double punchPeak = 0.0;
  double punchLow = 0.0;
  // The ends are left out because both curves are exact there; the extremes start from 0, the rest
  // position.
  for (int k = 1; k < 1000; ++k) {
    double t = k / 1000.0;
    springPeak = std::max(springPeak, EaseFraction(EaseType::spring, t));
    punchPeak = std::max(punchPeak, EaseFraction(EaseType::punch, t));
    punchLow = std::min(punchLow, EaseFraction(EaseType::punch, t));
  }
  EXPECT_GT(springPeak, 1.1);
  EXPECT_LT(springPeak, 1.4);
  EXPECT_NEAR(EaseFraction(EaseType::spring, 0.95), 1.0, 0.01);
  EXPECT_NEAR(punchPeak, 1.0, 0.1);
  // The way back swings below rest before settling, so a punch that merely decayed to 0 would
  // fail.
  EXPECT_LT(punchLow, -0.2);
  EXPECT_NEAR(EaseFraction(EaseType::punch, 0.97), 0.0, 0.01);
}

TEST(EaseTest, NumberOutsideTheListEasesLinearly) {
  EXPECT_EQ(EaseTypeName(static_cast<EaseType>(40)), "unknown");
  // 40 lies past the last number, 32. The fallback gives a quarter of the way from 0 to 10, which
  // is 2.5.
  EXPECT_FLOAT_EQ(Ease(static_cast<EaseType>(40), 0.0f, 10.0f, 0.25f), 2.5f);
}

}  // namespace
