/*
 * Turns a normalised time into a point on a named curve. Ease and EaseFraction settle the ends
 * themselves and pass only times strictly between 0 and 1 to Fraction, because several formulas
 * there miss 0 or 1 slightly. Fraction works in double and shares OutBounce and InOutPower between
 * related curves. EaseTypeName looks up the curve's number in a table that follows the enum's
 * order.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kPi = std::numbers::pi;

// Penner's back overshoot (about 10 %) and the larger one of the in-out variant.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
// Elastic period 0.3 (0.45 in-out) of the unit interval, amplitude 1.
constexpr double kElasticOmega = 2.0 * kPi / 3.0;
// Multiplied by 20t, so one swing takes 4.5 / 20 = 0.225 of t, which is 0.45 of the half it plays
// in.
constexpr double kElasticInOutOmega = 2.0 * kPi / 4.5;

// Four parabolas of equal steepness that meet at height 1. As kN is kD squared, the first reaches
// 1 at t = 1 / 2.75, about 0.364; the next three dip to 0.75, 0.9375 and 0.984375. At t = 1 the
// last gives 0.015625 + 0.984375 = 1.
double OutBounce(double t) {
  constexpr double kN = 7.5625;
  constexpr double kD = 2.75;
  if (t < 1.0 / kD) {
    return kN * t * t;
  }
  if (t < 2.0 / kD) {
    t -= 1.5 / kD;
    return kN * t * t + 0.75;
  }
  if (t < 2.5 / kD) {
    t -= 2.25 / kD;
    return kN * t * t + 0.9375;
  }
  t -= 2.625 / kD;
  return kN * t * t + 0.984375;
}

// The second half is the first turned about the point (0.5, 0.5), so the two join there. With
// power 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
double InOutPower(double t, double power) {
  return t < 0.5 ? std::pow(2.0, power - 1.0) * std::pow(t, power) : 1.0 - std::pow(-2.0 * t + 2.0, power) / 2.0;
}

// Only called with 0 < t < 1; the ends are answered exactly by the caller.
double Fraction(EaseType type, double t) {
  switch (type) {
    case EaseType::easeInQuad: return t * t;
    case EaseType::easeOutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
    case EaseType::easeInOutQuad: return InOutPower(t, 2.0);
    case EaseType::easeInCubic: return t * t * t;
    case EaseType::easeOutCubic: return 1.0 - std::pow(1.0 - t, 3.0);
    case EaseType::easeInOutCubic: return InOutPower(t, 3.0);
    case EaseType::easeInQuart: return std::pow(t, 4.0);
    case EaseType::easeOutQuart: return 1.0 - std::pow(1.0 - t, 4.0);
    case EaseType::easeInOutQuart: return InOutPower(t, 4.0);
    case EaseType::easeInQuint: return std::pow(t, 5.0);
    case EaseType::easeOutQuint: return 1.0 - std::pow(1.0 - t, 5.0);
    case EaseType::easeInOutQuint: return InOutPower(t, 5.0);
    case EaseType::easeInSine: return 1.0 - std::cos(t * kPi / 2.0);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2.0);
    case EaseType::easeInOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    // Near t = 0 this tends to 2^-10, about 0.001, rather than 0, so the exact start has to come
    // from the callers.
    case EaseType::easeInExpo: return std::pow(2.0, 10.0 * t - 10.0);
    case EaseType::easeOutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
    case EaseType::easeInOutExpo:
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case EaseType::easeInCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case EaseType::easeOutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case EaseType::easeInOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2.0)) + 1.0) / 2.0;
    case EaseType::linear: return t;
    case EaseType::spring:
      // Arrives at a fifth of the time, overshoots, then settles in swings that die out at t = 1.
      return 1.0 - std::pow(1.0 - t, 2.5) * std::cos(2.5 * kPi * t);
    case EaseType::easeInBounce: return 1.0 - OutBounce(1.0 - t);
    case EaseType::easeOutBounce: return OutBounce(t);
    case EaseType::easeInOutBounce:
      return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    // Dips below 0 first: t = 0.5 gives 0.338 - 0.425, about -0.088. easeOutBack mirrors this and
    // passes 1 by as much.
    case EaseType::easeInBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case EaseType::easeOutBack: {
      double u = t - 1.0;
      return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
    }
    case EaseType::easeInOutBack: {
      if (t < 0.5) {
        double u = 2.0 * t;
        return u * u * ((kBackInOut + 1.0) * u - kBackInOut) / 2.0;
      }
      double u = 2.0 * t - 2.0;
      return (u * u * ((kBackInOut + 1.0) * u + kBackInOut) + 2.0) / 2.0;
    }
    case EaseType::easeInElastic: return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElasticOmega);
    case EaseType::easeOutElastic: return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kElasticOmega) + 1.0;
    case EaseType::easeInOutElastic:
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOutOmega)) / 2.0
                     : std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOutOmega) / 2.0 + 1.0;
    // At t = 1/6 the sine is 1 and the value is 1.4 * 25 / 36, about 0.97; it crosses 0 at 1/3 and
    // 2/3.
    case EaseType::punch:
      // One and a half swings, the first to about 1, shrinking to rest at 0.
      return 1.4 * std::sin(3.0 * kPi * t) * (1.0 - t) * (1.0 - t);
  }
  return t;  // a number outside the list eases linearly
}

// Indexed by the enum's number, so the order must match EaseType entry for entry; too short a list
// would leave empty names at its end.
constexpr std::array<std::string_view, kEaseTypeCount> kNames = {
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch"};

}  // namespace

double EaseFraction(EaseType type, double t01) {
  if (!(t01 > 0.0)) {  // also NaN
    return 0.0;
  }
  if (t01 >= 1.0) {
    return type == EaseType::punch ? 0.0 : 1.0;
  }
  return Fraction(type, t01);
}

float Ease(EaseType type, float start, float end, float t01) {
  if (!(t01 > 0.0f)) {
    return start;
  }
  if (t01 >= 1.0f) {
    // Exact, not start + (end - start), which can miss end by a rounding step.
    return type == EaseType::punch ? start : end;
  }
  // easeOutQuad from 10 to 20 at 0.5 gives a fraction of 0.75 and so 17.5. The fraction is not
  // clamped, which lets back and elastic curves overshoot.
  double f = Fraction(type, static_cast<double>(t01));
  return static_cast<float>(static_cast<double>(start) + (static_cast<double>(end) - start) * f);
}

std::string_view EaseTypeName(EaseType type) {
  auto index = static_cast<int>(type);
  // Checked on both sides because an enum can carry a number outside its list, and that must not
  // index the table.
  return index >= 0 && index < kEaseTypeCount ? kNames[static_cast<std::size_t>(index)] : "unknown";
}

}  // namespace platform
