#pragma once

// Tween requests: fire-and-forget moves and scales of a scene object, driven by TweenSystem once
// per frame (after the delayed calls and routines, before the late updates).
//
// Kinds
// - MoveTo / ScaleTo: from the value the object has when the motion starts (after the delay) to
//   the given values.
// - MoveFrom / ScaleFrom: the object jumps to the given values inside the call, then, after the
//   delay, animates back to where it was when the request was made.
// - ScaleBy: from the local scale when the motion starts to that scale times the given factors.
// Only the components a request names are animated (x, y, z, or all three through vector; a
// single component given next to vector overrides that component). Everything else about the
// object stays free for other code to change. Scale always acts on the local scale; moves use
// world coordinates unless local is set.
//
// Time
// - Game time, or real time with ignoreTimeScale (then also while the time scale is 0).
// - The request's own frame does not count: a request of d seconds made at game time T is done
//   at T + delay + d, like a delayed call. With no delay and no duration the end value is applied
//   inside the call.
// - loop restarts from the start value every duration; pingPong plays there and back (each leg
//   lasts duration, the way back is the way there reversed) for as long as the object lives.
//   A looping request needs a duration: with 0 it is applied once.
// - When a request ends, the exact end value of its curve is written.
//
// Two requests on one object
// - Position (moves) and scale are separate properties. The newest request owns every component it
//   names: it takes those components away from older requests on the same property, whatever
//   their kind, running or still in their delay (so a newer request of the same kind on the same
//   property replaces the older one). An older request left with nothing to animate ends where
//   it is. Requests on different components of one property run side by side.
// - A MoveFrom or ScaleFrom that replaces an older one of the same kind (and space) returns to the
//   older one's starting place, not to where the older one had carried the object: showing a
//   panel again while its entrance still runs must not leave its elements off their places.
//
// Target gone or hidden
// - Requests hold the object through a Ref and end quietly, without touching it, when it is
//   destroyed (at its destruction, or at the latest on the next frame).
// - While the object is inactive in the hierarchy its requests pause: no time passes for them and
//   nothing is written. They resume where they were when it is active again.

#include <optional>

#include <glm/glm.hpp>

#include "platform/tween/Ease.h"

namespace platform {

class GameObject;

enum class LoopType { none, loop, pingPong };

struct TweenArgs {
  std::optional<float> x{};
  std::optional<float> y{};
  std::optional<float> z{};
  std::optional<glm::vec3> vector{};
  float duration = 1.0f;  // seconds of motion
  float delay = 0.0f;     // seconds before the motion starts
  bool local = false;     // moves only: local instead of world coordinates
  EaseType easeType = EaseType::easeOutExpo;
  LoopType loopType = LoopType::none;
  bool ignoreTimeScale = false;
};

class iTween {  // NOLINT(readability-identifier-naming): the name game code knows
 public:
  static void MoveTo(GameObject& target, const TweenArgs& args);
  static void MoveFrom(GameObject& target, const TweenArgs& args);
  static void ScaleTo(GameObject& target, const TweenArgs& args);
  static void ScaleFrom(GameObject& target, const TweenArgs& args);
  static void ScaleBy(GameObject& target, const TweenArgs& args);
  // Ends every request on the object where it is (values stay as they are now).
  static void Stop(GameObject& target);
  // Requests on the object that have not ended, delayed ones included.
  static int Count(GameObject& target);
};

}  // namespace platform
