/*
 * Animates positions, scales and graphic alphas in integer clock ticks. Request checks the
 * arguments, takes the named components away from older tweens and stores a record; Begin later
 * fixes its from and to values, and Animate moves it on through Advance, ApplyAt and Write. Fades
 * live in a second list that holds only timing, while their alpha values stay in the Graphic.
 * Records leave the lists when they finish, are stopped or replaced, or lose their object.
 */
#include "platform/tween/TweenSystem.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Longer waits than this are a data error; the cap keeps the microsecond conversion defined.
constexpr double kMaxSeconds = 1.0e6;

bool IsFromKind(TweenKind kind) { return kind == TweenKind::MoveFrom || kind == TweenKind::ScaleFrom; }

const char* KindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::MoveTo: return "move-to";
    case TweenKind::MoveFrom: return "move-from";
    case TweenKind::ScaleTo: return "scale-to";
    case TweenKind::ScaleFrom: return "scale-from";
    case TweenKind::ScaleBy: return "scale-by";
  }
  return "tween";
}

}  // namespace

// Creates the system on first use and finds the same one afterwards, so callers need no set-up
// step.
TweenSystem& TweenSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<TweenSystem>()) {
    return *system;
  }
  return engine.AddSystem(std::make_unique<TweenSystem>(engine));
}

// Gives a tick count from 0 to 1e12, so later sums and divisions stay in range. Negative, NaN and
// infinite times become 0 with a warning. For 0.4f the product is about 400000.006 and rounds to
// 400000.
std::int64_t TweenSystem::CheckedMicros(double seconds, const char* field, const GameObject& target) const {
  if (!std::isfinite(seconds) || seconds < 0.0) {
    Log::Warning(std::string("tween on \"") + target.name() + "\": " + field + " " + std::to_string(seconds) +
                 " is not a time; using 0");
    return 0;
  }
  if (seconds > kMaxSeconds) {
    Log::Warning(std::string("tween on \"") + target.name() + "\": " + field + " " + std::to_string(seconds) +
                 " s is too long; using " + std::to_string(kMaxSeconds) + " s");
    seconds = kMaxSeconds;
  }
  // Nearest tick, not rounded up like frame times: 0.4f is 0.40000000596 s and must not end a frame
  // late.
  return std::llround(seconds * static_cast<double>(Clock::kMicrosPerSecond));
}

void TweenSystem::Request(GameObject& target, TweenKind kind, const TweenArgs& args) {
  if (!target.isAlive()) {
    Log::Warning(std::string(KindName(kind)) + " on the destroyed object \"" + target.name() + "\" ignored");
    return;
  }
  Tween tween;
  tween.target = Ref<GameObject>(&target);
  tween.kind = kind;
  bool isMove = kind == TweenKind::MoveTo || kind == TweenKind::MoveFrom;
  tween.property = isMove ? Property::Position : Property::Scale;
  // Scale is read and written as local scale only, so the local flag matters just for moves.
  tween.isLocal = !isMove || args.local;
  if (args.vector) {
    tween.given = *args.vector;
    tween.owns = {true, true, true};
  }
  // Applied after the vector, so a single x, y or z replaces that component of it.
  const std::optional<float>* singles[3] = {&args.x, &args.y, &args.z};
  for (int i = 0; i < 3; ++i) {
    if (singles[i]->has_value()) {
      tween.given[i] = **singles[i];
      tween.owns[static_cast<std::size_t>(i)] = true;
    }
  }
  if (!tween.owns[0] && !tween.owns[1] && !tween.owns[2]) {
    Log::Warning(std::string(KindName(kind)) + " on \"" + target.name() + "\" names no component; nothing to animate");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (tween.owns[static_cast<std::size_t>(i)] && !std::isfinite(tween.given[i])) {
      Log::Warning(std::string(KindName(kind)) + " on \"" + target.name() +
                   "\" has a value that is not a number; ignored");
      return;
    }
  }
  tween.durationUs = CheckedMicros(args.duration, "duration", target);
  tween.delayUs = CheckedMicros(args.delay, "delay", target);
  tween.ease = args.easeType;
  tween.loop = args.loopType;
  // A looping tween takes its leg time modulo the duration, so a zero duration must not reach that
  // division.
  if (tween.loop != LoopType::none && tween.durationUs == 0) {
    Log::Warning(std::string("looping ") + KindName(kind) + " on \"" + target.name() +
                 "\" has no duration; applied once");
    tween.loop = LoopType::none;
  }
  tween.isRealTime = args.ignoreTimeScale;
  // Animate skips a tween in the frame that requested it, so that frame's time is not counted
  // towards its delay or duration.
  tween.requestFrame = owner.clock().frameCount;

  // The newest request owns the components it names.
  std::array<std::optional<float>, 3> inheritedHome;
  for (Tween& older : tweens) {
    // Local and world moves share the Position property, so they compete for components; a move
    // and a scale run side by side.
    if (older.isDone || older.target.Get() != &target || older.property != tween.property) {
      continue;
    }
    // A from-tween that replaces one of its own kind in mid-flight must end at the original
    // resting place, not where the object happens to be. With home x = 0, a second move-from
    // started while x is 50 still returns to 0.
    bool inherits = IsFromKind(kind) && older.kind == kind && older.isLocal == tween.isLocal;
    for (std::size_t i = 0; i < 3; ++i) {
      if (tween.owns[i] && older.owns[i]) {
        if (inherits) {
          inheritedHome[i] = older.home[static_cast<glm::length_t>(i)];
        }
        // The older tween keeps what the new one does not name: if it moved x and y and the new
        // one takes x, it goes on with y alone.
        older.owns[i] = false;
      }
    }
    older.isDone = !older.owns[0] && !older.owns[1] && !older.owns[2];
  }
  std::erase_if(tweens, [](const Tween& t) { return t.isDone; });

  // Home has to be read before the jump below overwrites the object's value.
  if (IsFromKind(kind)) {
    tween.home = Read(tween);
    for (std::size_t i = 0; i < 3; ++i) {
      if (inheritedHome[i]) {
        tween.home[static_cast<glm::length_t>(i)] = *inheritedHome[i];
      }
    }
    Write(tween, tween.given);  // the jump happens now, before the delay
  }
  // Without a delay the start values are fixed now; with one, Advance calls Begin when the delay
  // ends, so a to-tween starts from wherever the object is by then.
  if (tween.delayUs == 0) {
    Begin(tween);
    // Finished on the spot, so it is never stored.
    if (tween.durationUs == 0) {
      ApplyAt(tween, 1.0);
      return;
    }
  }
  tweens.push_back(std::move(tween));
}

// Leaves the object where the last step put it, without jumping to the end value. Fades on its
// graphics carry on.
void TweenSystem::Stop(const GameObject& target) {
  std::erase_if(tweens, [&](const Tween& t) { return t.target.Get() == &target; });
}

// Tweens still waiting out their delay count as well; fades do not.
int TweenSystem::Count(const GameObject& target) const {
  int count = 0;
  for (const Tween& tween : tweens) {
    if (!tween.isDone && tween.target && tween.target.Get() == &target) {
      ++count;
    }
  }
  return count;
}

glm::vec3 TweenSystem::Read(const Tween& tween) {
  const Transform& transform = tween.target->transform();
  if (tween.property == Property::Scale) {
    return transform.localScale();
  }
  return tween.isLocal ? transform.localPosition() : transform.position();
}

// Reads the present value first and replaces only the owned components, so other tweens or game
// code can drive the rest at the same time.
void TweenSystem::Write(const Tween& tween, glm::vec3 value) {
  glm::vec3 result = Read(tween);
  for (glm::length_t i = 0; i < 3; ++i) {
    if (tween.owns[static_cast<std::size_t>(i)]) {
      result[i] = value[i];
    }
  }
  Transform& transform = tween.target->transform();
  if (tween.property == Property::Scale) {
    transform.SetLocalScale(result);
  } else if (tween.isLocal) {
    transform.SetLocalPosition(result);
  } else {
    // Under a parent scaled to 0 (a popup growing from nothing) no local place gives a world
    // place: keep the old one rather than store infinities that would outlive the shrink.
    const Transform* parent = transform.parent();
    // Only the local position is set, so a world position is first converted into the parent's
    // space; a root object needs no conversion.
    glm::vec3 local = parent != nullptr ? parent->InverseTransformPoint(result) : result;
    if (std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z)) {
      transform.SetLocalPosition(local);
    }
  }
}

// Fixes both ends of the tween once, when its delay is over. Scale-by multiplies per component: a
// scale of 2 with a given 1.5 ends at 3. Components the tween does not own get values too, but
// Write drops them.
void TweenSystem::Begin(Tween& tween) {
  glm::vec3 current = Read(tween);
  switch (tween.kind) {
    case TweenKind::MoveTo:
    case TweenKind::ScaleTo:
      tween.from = current;
      tween.to = tween.given;
      break;
    case TweenKind::MoveFrom:
    case TweenKind::ScaleFrom:
      tween.from = tween.given;
      tween.to = tween.home;
      break;
    case TweenKind::ScaleBy:
      tween.from = current;
      tween.to = current * tween.given;
      break;
  }
  tween.hasBegun = true;
}

void TweenSystem::ApplyAt(const Tween& tween, double t01) {
  auto t = static_cast<float>(t01);
  glm::vec3 value;
  for (glm::length_t i = 0; i < 3; ++i) {
    value[i] = Ease(tween.ease, tween.from[i], tween.to[i], t);
  }
  Write(tween, value);
}

// Moves the tween on and returns true once it is finished and can be removed. elapsedUs includes
// the delay, so time beyond the delay counts towards the first leg: with a 100000-tick delay and
// frames of 16667, the sixth frame reaches 100002 and the leg starts at 2.
bool TweenSystem::Advance(Tween& tween, std::int64_t dtUs) {
  if (dtUs <= 0) {
    return false;  // frozen: leave the object to whoever else sets it
  }
  tween.elapsedUs += dtUs;
  if (!tween.hasBegun) {
    if (tween.elapsedUs < tween.delayUs) {
      return false;
    }
    Begin(tween);
  }
  std::int64_t legUs = tween.elapsedUs - tween.delayUs;
  // Reached by a delayed tween with no duration: it lands on its end value as soon as the delay is
  // over.
  if (tween.durationUs == 0) {
    ApplyAt(tween, 1.0);
    return true;
  }
  auto duration = static_cast<double>(tween.durationUs);
  switch (tween.loop) {
    case LoopType::none:
      if (legUs >= tween.durationUs) {
        ApplyAt(tween, 1.0);
        return true;
      }
      ApplyAt(tween, static_cast<double>(legUs) / duration);
      return false;
    // The remainder restarts the leg without losing time: 1.25 durations give 0.25. Loops never
    // report an end, so they run until stopped, replaced or left without their object.
    case LoopType::loop: ApplyAt(tween, static_cast<double>(legUs % tween.durationUs) / duration); return false;
    case LoopType::pingPong: {
      double u = static_cast<double>(legUs % tween.durationUs) / duration;
      // Odd legs run backwards: 1.25 durations give u = 0.25 on leg 1, so the time used is 0.75.
      // The ease is applied to that mirrored time, which retraces the outward curve.
      bool isReturning = (legUs / tween.durationUs) % 2 == 1;
      ApplyAt(tween, isReturning ? 1.0 - u : u);
      return false;
    }
  }
  return true;
}

// Expects CrossFadeAlpha to have filled in the graphic's fade fields. Each graphic has at most one
// record, so a newer fade resets the existing one instead of adding a second that would fight over
// the alpha.
void TweenSystem::StartFade(Graphic& graphic) {
  std::uint64_t frame = owner.clock().frameCount;
  for (Fade& fade : fades) {
    if (fade.graphic.Get() == &graphic) {
      fade.requestFrame = frame;
      fade.elapsedUs = 0;
      fade.durationUs = CheckedMicros(graphic.fadeDurationS, "fade duration", graphic.gameObject());
      fade.isDone = false;
      return;
    }
  }
  Fade fade;
  fade.graphic = Ref<Graphic>(&graphic);
  fade.requestFrame = frame;
  fade.durationUs = CheckedMicros(graphic.fadeDurationS, "fade duration", graphic.gameObject());
  fades.push_back(std::move(fade));
}

void TweenSystem::ForgetFade(const Graphic& graphic) {
  std::erase_if(fades, [&](const Fade& fade) { return fade.graphic.Get() == &graphic; });
}

// The caller must have checked that the graphic still exists. The fade is linear: from 1 to 0 over
// 500000 ticks, 125000 elapsed gives 0.75. The last step stores fadeTo itself, so no rounding is
// left over.
bool TweenSystem::AdvanceFade(Fade& fade, std::int64_t dtUs) {
  Graphic& graphic = *fade.graphic.Get();
  if (dtUs <= 0) {
    return false;
  }
  fade.elapsedUs += dtUs;
  graphic.fadeElapsedS = Clock::ToSeconds(fade.elapsedUs);
  if (fade.elapsedUs >= fade.durationUs) {
    graphic.fadeAlpha = graphic.fadeTo;
    graphic.isFading = false;
    return true;
  }
  double t = static_cast<double>(fade.elapsedUs) / static_cast<double>(fade.durationUs);
  graphic.fadeAlpha = static_cast<float>(graphic.fadeFrom + (graphic.fadeTo - graphic.fadeFrom) * t);
  return false;
}

void TweenSystem::Animate(double /*gameDtS*/, double /*realDtS*/) {
  // The clock's integer ticks, not the seconds passed in: sums of those drift off the frame.
  const Clock& clock = owner.clock();
  for (Tween& tween : tweens) {
    if (tween.isDone) {
      continue;
    }
    if (!tween.target) {
      tween.isDone = true;
      continue;
    }
    // A tween on an inactive object is paused, delay included, and goes on from the same point
    // when the object is active again.
    if (tween.requestFrame == clock.frameCount || !tween.target->activeInHierarchy()) {
      continue;
    }
    tween.isDone = Advance(tween, tween.isRealTime ? clock.unscaledFrameUs : clock.frameUs);
  }
  std::erase_if(tweens, [](const Tween& t) { return t.isDone; });

  for (Fade& fade : fades) {
    // A fade whose graphic is gone or no longer marked as fading is dropped without touching the
    // alpha.
    if (!fade.graphic || !fade.graphic->isFading) {
      fade.isDone = true;
      continue;
    }
    Graphic& graphic = *fade.graphic.Get();
    if (fade.requestFrame == clock.frameCount || !graphic.gameObject().activeInHierarchy()) {
      continue;
    }
    fade.isDone = AdvanceFade(fade, graphic.isFadeOnRealTime ? clock.unscaledFrameUs : clock.frameUs);
  }
  std::erase_if(fades, [](const Fade& f) { return f.isDone; });
}

// Clears all records of the object before it goes. Fades whose graphic is already gone are removed
// too, and that test comes first because the second one needs a live graphic.
void TweenSystem::ObjectDestroyed(GameObject& object) {
  std::erase_if(tweens, [&](const Tween& t) { return t.target.Get() == &object; });
  std::erase_if(fades,
                [&](const Fade& f) { return f.graphic.Get() == nullptr || &f.graphic->gameObject() == &object; });
}

}  // namespace platform
