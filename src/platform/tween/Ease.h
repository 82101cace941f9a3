#pragma once

#include <string_view>

namespace platform {

// The ease curves, numbered from 0 in this fixed order: scene data stores the number, so never
// reorder or insert. A field left unset holds 0 (easeInQuad).
enum class EaseType {
  easeInQuad = 0,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch,
};

inline constexpr int kEaseTypeCount = 33;

// The value between start and end at normalised time t01 (clamped to [0, 1]). Exact at both ends:
// t01 <= 0 gives start, t01 >= 1 gives end, for every curve except punch.
//
// The easeIn/Out/InOut curves are Penner's equations. Ours:
// - spring: reaches end early, overshoots by about a quarter and settles on end in shrinking
//   swings (a short springy press).
// - punch: a kick towards end and back: it reaches about end near t = 0.15, swings back past start
//   in shrinking swings, and comes to rest at start (t01 >= 1 gives start).
// Back and elastic curves overshoot the [start, end] range by design.
float Ease(EaseType type, float start, float end, float t01);

// The curve's normalised value at t01: 0 at t01 <= 0, 1 at t01 >= 1 (0 for punch).
double EaseFraction(EaseType type, double t01);

// The curve's name as written above ("easeOutExpo"); "unknown" for a number out of range.
std::string_view EaseTypeName(EaseType type);

}  // namespace platform
