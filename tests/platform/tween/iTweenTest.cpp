/*
 * Checks the tween calls by stepping a private engine in frames of 0.01 s and comparing transforms
 * with values worked out by hand. A test fills a TweenArgs, hands it to an iTween call with its
 * target object, lets Run advance the engine, then reads the transform and the number of tweens
 * still held for that object. Linear easing makes the expected values in between plain fractions
 * of the way. Time passes only in engine steps, so a check placed straight after a call shows what
 * the call did by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/iTween.h"

namespace {
using namespace platform;

constexpr double kFrameS = 0.01;  // exact in clock ticks, so every boundary lands on a frame

class TweenTest : public ::testing::Test {
 protected:
  // The engine member is built before this body runs and destroyed after the destructor's body, so
  // the test runs with the echo off and the engine is torn down with it on again.
  TweenTest() { Log::SetEchoToStderr(false); }
  ~TweenTest() override { Log::SetEchoToStderr(true); }

  // Rounds instead of truncating because a quotient can fall just short of a whole number: the
  // step 1.0 - 0.9 comes out slightly under 0.1, and a plain cast would run 9 frames instead of
  // 10.
  void Run(double seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds / kFrameS)), kFrameS); }
  // The position is set as a local one, which is also the world position here since the object has
  // no parent.
  Ref<GameObject> Make(const char* name, glm::vec3 position = glm::vec3(0.0f)) {
    auto object = engine.CreateGameObject(name);
    object->transform().SetLocalPosition(position);
    return object;
  }
  // Names no component, so the caller still has to set x, y, z or vector; a request without any is
  // only logged and moves nothing.
  static TweenArgs Linear(float duration) {
    TweenArgs args;
    args.duration = duration;
    args.easeType = EaseType::linear;
    return args;
  }

  Engine engine;
};

TEST_F(TweenTest, OmittedFieldsTakeTheirDefaults) {
  TweenArgs args;
  EXPECT_EQ(args.duration, 1.0f);
  EXPECT_EQ(args.delay, 0.0f);
  EXPECT_FALSE(args.local);
  EXPECT_EQ(args.easeType, EaseType::easeOutExpo);
  EXPECT_EQ(args.loopType, LoopType::none);
  EXPECT_FALSE(args.ignoreTimeScale);

  auto object = Make("O", {1, 2, 3});
  args.x = 11.0f;
  iTween::MoveTo(*object, args);
  Run(0.5);
  EXPECT_FLOAT_EQ(object->transform().position().x, Ease(EaseType::easeOutExpo, 1.0f, 11.0f, 0.5f));
  // 50 + 49 frames make 0.99 s of the default 1 s, so the tween must still be there; the hundredth
  // frame ends it.
  Run(0.49);
  EXPECT_EQ(iTween::Count(*object), 1);
  Run(0.01);
  EXPECT_EQ(object->transform().position(), glm::vec3(11, 2, 3));  // only x was named
  EXPECT_EQ(iTween::Count(*object), 0);
}

TEST_F(TweenTest, ToKindsStartFromTheValueAtTheEndOfTheDelay) {
  auto object = Make("O");
  TweenArgs args = Linear(0.2f);
  args.delay = 0.3f;
  args.x = 10.0f;
  iTween::MoveTo(*object, args);
  Run(0.1);
  // The delay has 0.2 s left. The start value is read when it runs out, so the move goes from 5 to
  // 10 and stands at 5 + 5 * 0.5 = 7.5 after half of its 0.2 s.
  object->transform().SetLocalPosition({5, 0, 0});  // moved by someone else during the delay
  Run(0.2);
  EXPECT_FLOAT_EQ(object->transform().position().x, 5.0f);
  Run(0.1);
  EXPECT_FLOAT_EQ(object->transform().position().x, 7.5f);
  Run(0.1);
  EXPECT_FLOAT_EQ(object->transform().position().x, 10.0f);
}

TEST_F(TweenTest, MovesUseWorldOrLocalCoordinates) {
  auto parent = Make("Parent", {100, 0, 0});
  // The offset and the scale together tell the two spaces apart: world 50 is local (50 - 100) / 2
  // = -25, and local 3 is world 100 + 2 * 3 = 106.
  parent->transform().SetLocalScale({2, 2, 2});
  auto world = engine.CreateGameObject("World", parent.Get());
  auto local = engine.CreateGameObject("Local", parent.Get());

  TweenArgs toWorld = Linear(0.5f);
  toWorld.x = 50.0f;
  iTween::MoveTo(*world, toWorld);
  TweenArgs toLocal = toWorld;
  toLocal.x = 3.0f;
  toLocal.local = true;
  iTween::MoveTo(*local, toLocal);
  Run(0.5);
  EXPECT_FLOAT_EQ(world->transform().position().x, 50.0f);
  EXPECT_FLOAT_EQ(world->transform().localPosition().x, -25.0f);
  EXPECT_FLOAT_EQ(local->transform().localPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(local->transform().position().x, 106.0f);

  // A world move under a parent shrunk to nothing keeps the child's place instead of poisoning it.
  parent->transform().SetLocalScale(glm::vec3(0.0f));
  // At scale 0 each local x lands on world 100, so no local value can reach 70. The local -25 has
  // to survive, which gives 100 + 2 * -25 = 50 once the scale is back.
  toWorld.x = 70.0f;
  iTween::MoveTo(*world, toWorld);
  Run(0.5);
  EXPECT_FLOAT_EQ(world->transform().localPosition().x, -25.0f);
  parent->transform().SetLocalScale({2, 2, 2});
  EXPECT_FLOAT_EQ(world->transform().position().x, 50.0f);
}

TEST_F(TweenTest, FromKindsJumpInsideTheCallAndReturnAfterTheDelay) {
  auto panel = Make("Panel", {0, 10, 0});
  auto button = engine.CreateGameObject("Button", panel.Get());
  button->transform().SetLocalPosition({4, 5, 6});
  button->transform().SetLocalScale({2, 2, 2});

  TweenArgs slide = Linear(0.4f);
  slide.y = -800.0f;
  slide.local = true;
  slide.delay = 0.2f;
  iTween::MoveFrom(*button, slide);
  TweenArgs grow = Linear(0.4f);
  // A vector names all three components, unlike the single y of the slide.
  grow.vector = glm::vec3(0.0f);
  iTween::ScaleFrom(*button, grow);
  // No frame has run yet: the jump must happen inside the call, delay or not, or the object would
  // be drawn at its final place for a moment. The unnamed x and z stay at 4 and 6.
  EXPECT_EQ(button->transform().localPosition(), glm::vec3(4, -800, 6));
  EXPECT_EQ(button->transform().localScale(), glm::vec3(0.0f));

  Run(0.2);
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, -800.0f);  // still waiting
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
  Run(0.2);
  // The slide is 0.2 s into its 0.4 s after the delay: -800 + 805 * 0.5 = -397.5. The scale had no
  // delay and is already done.
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, -397.5f);
  EXPECT_EQ(button->transform().localScale(), glm::vec3(2, 2, 2));
  Run(0.2);
  EXPECT_EQ(button->transform().localPosition(), glm::vec3(4, 5, 6));

  // World move-from: the given value is a world coordinate.
  TweenArgs fromWorld = Linear(0.1f);
  fromWorld.x = -1000.0f;
  iTween::MoveFrom(*button, fromWorld);
  EXPECT_FLOAT_EQ(button->transform().position().x, -1000.0f);
  Run(0.1);
  EXPECT_EQ(button->transform().localPosition(), glm::vec3(4, 5, 6));
}

TEST_F(TweenTest, ScaleByPingPongsForEverAndLoopRestarts) {
  auto pulse = Make("Pulse");
  pulse->transform().SetLocalScale({2, 2, 1});
  TweenArgs by = Linear(0.3f);
  by.x = 1.3f;
  by.y = 1.3f;
  by.local = true;
  by.loopType = LoopType::pingPong;
  // The factors multiply the current scale, so x and y swing between 2 and 2 * 1.3 = 2.6, while
  // the unnamed z must keep its 1.
  iTween::ScaleBy(*pulse, by);

  auto slider = Make("Slider");
  TweenArgs loop = Linear(1.0f);
  loop.x = 10.0f;
  loop.loopType = LoopType::loop;
  iTween::MoveTo(*slider, loop);

  struct Sample {
    double atS;
    float scale;
    float x;
  };
  // Times are absolute. At 1.0 s the pulse is 0.1 s into its way back down, which began at 0.9 s:
  // 2.6 - 0.6 / 3 = 2.4. At the same moment the slider has reached its end and must already show
  // the restart at 0, not 10.
  const Sample samples[] = {{0.15, 2.3f, 1.5f}, {0.3, 2.6f, 3.0f}, {0.45, 2.3f, 4.5f}, {0.6, 2.0f, 6.0f},
                            {0.9, 2.6f, 9.0f},  {1.0, 2.4f, 0.0f}, {1.25, 2.1f, 2.5f}};
  double now = 0.0;
  for (const Sample& s : samples) {
    Run(s.atS - now);
    now = s.atS;
    EXPECT_NEAR(pulse->transform().localScale().x, s.scale, 1e-5) << "at " << s.atS;
    EXPECT_NEAR(pulse->transform().localScale().y, s.scale, 1e-5) << "at " << s.atS;
    EXPECT_EQ(pulse->transform().localScale().z, 1.0f);
    EXPECT_NEAR(slider->transform().position().x, s.x, 1e-4) << "at " << s.atS;
  }
  Run(60.0);
  EXPECT_EQ(iTween::Count(*pulse), 1);
  EXPECT_EQ(iTween::Count(*slider), 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
  auto game = Make("Game");
  auto real = Make("Real");
  TweenArgs args = Linear(0.5f);
  args.x = 10.0f;
  iTween::MoveTo(*game, args);
  // Changing the same args after the first call must not reach the tween already requested; that
  // one still follows the time scale.
  args.ignoreTimeScale = true;
  iTween::ScaleTo(*real, args);
  Run(0.1);
  Time::SetTimeScale(0.0f);
  // The game tween stays at the 2.0 it reached in 0.1 s, while the other has now used 0.3 s of 0.5
  // s, or 0.6 of the way from 1 to 10.
  Run(0.2);
  EXPECT_FLOAT_EQ(game->transform().position().x, 2.0f);
  EXPECT_FLOAT_EQ(real->transform().localScale().x, 1.0f + 9.0f * 0.6f);
  Run(0.2);
  EXPECT_FLOAT_EQ(real->transform().localScale().x, 10.0f);
  EXPECT_EQ(iTween::Count(*real), 0);
  Time::SetTimeScale(1.0f);
  // The frozen time is not made up afterwards: 0.4 s of the 0.5 s are still to run.
  Run(0.4);
  EXPECT_FLOAT_EQ(game->transform().position().x, 10.0f);
}

// Requests from a component's update, the way the game sends them.
class PressEffect : public Component {
 public:
  // Limits the component to one request. A new one in each update would take over from the last
  // and the scale would never arrive.
  bool hasPressed = false;

 protected:
  void Update() override {
    if (!hasPressed) {
      hasPressed = true;
      TweenArgs args;
      args.x = 0.6f;
      args.y = 0.6f;
      args.duration = 0.5f;
      args.easeType = EaseType::spring;
      iTween::ScaleTo(gameObject(), args);
    }
  }
};

TEST_F(TweenTest, RequestEndsOnItsExactFrameAtSixtyFramesASecond) {
  // The request's own frame does not count, and 1/60 s frames must not end it a frame early or late.
  auto button = Make("Button");
  auto effect = button->AddComponent<PressEffect>();
  // This frame runs the update that makes the request. The 0.5 s are then 30 further frames, so
  // the tween is alive after 29 and gone after one more.
  engine.Step(1.0 / 60.0);
  ASSERT_TRUE(effect->hasPressed);
  engine.StepFrames(29, 1.0 / 60.0);
  EXPECT_EQ(iTween::Count(*button), 1);
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(iTween::Count(*button), 0);
  EXPECT_EQ(button->transform().localScale(), glm::vec3(0.6f, 0.6f, 1.0f));
}

TEST_F(TweenTest, NewestRequestOwnsTheComponentsItNames) {
  auto object = Make("O");
  TweenArgs first = Linear(1.0f);
  first.x = 100.0f;
  iTween::MoveTo(*object, first);
  TweenArgs up = Linear(1.0f);
  up.y = 10.0f;
  iTween::MoveTo(*object, up);  // another component: both run
  EXPECT_EQ(iTween::Count(*object), 2);
  Run(0.5);
  TweenArgs second = Linear(0.5f);
  second.x = -50.0f;
  // The first had come to x = 50, so this one runs from 50 to -50 and ends on the same frame as
  // the y tween, which goes on untouched.
  iTween::MoveTo(*object, second);  // replaces the first, from where it got to
  EXPECT_EQ(iTween::Count(*object), 2);
  Run(0.5);
  EXPECT_EQ(object->transform().position(), glm::vec3(-50, 10, 0));
  EXPECT_EQ(iTween::Count(*object), 0);

  // A pulse is replaced by a press, and a delayed request by a newer immediate one.
  TweenArgs pulse = Linear(0.3f);
  pulse.vector = glm::vec3(1.3f);
  pulse.loopType = LoopType::pingPong;
  iTween::ScaleBy(*object, pulse);
  TweenArgs later = Linear(0.1f);
  later.x = 99.0f;
  later.delay = 0.5f;
  iTween::MoveTo(*object, later);
  Run(0.1);
  TweenArgs press = Linear(0.1f);
  press.x = 0.9f;
  press.y = 0.9f;
  press.z = 0.9f;
  iTween::ScaleTo(*object, press);
  TweenArgs now = Linear(0.1f);
  now.x = 7.0f;
  iTween::MoveTo(*object, now);
  // Four requests were made, but the press took the scale from the pulse and the last move took x
  // from the one still in its delay.
  EXPECT_EQ(iTween::Count(*object), 2);
  // Runs well past the time at which the delayed move would have gone to 99, so a leftover of it
  // would show in x.
  Run(1.0);
  EXPECT_EQ(object->transform().localScale(), glm::vec3(0.9f));
  EXPECT_FLOAT_EQ(object->transform().position().x, 7.0f);
}

TEST_F(TweenTest, RepeatedEntranceReturnsToTheOriginalPlace) {
  // A panel shown again while its elements still slide in must not leave them off their places.
  auto element = Make("Element", {0, 40, 0});
  TweenArgs slide = Linear(0.5f);
  slide.y = 3000.0f;
  slide.local = true;
  slide.delay = 1.0f;
  iTween::MoveFrom(*element, slide);
  Run(0.5);  // still in its delay, sitting at 3000
  // The element sits at 3000 now. Taking that as the place to return to would leave it there, so
  // the earlier tween's goal of 40 has to carry over.
  iTween::MoveFrom(*element, slide);
  Run(1.25);  // the second one half way
  iTween::MoveFrom(*element, slide);
  Run(1.5);
  EXPECT_FLOAT_EQ(element->transform().localPosition().y, 40.0f);

  auto icon = Make("Icon");
  icon->transform().SetLocalScale({3, 3, 3});
  TweenArgs grow = Linear(0.5f);
  grow.x = 0.0f;
  grow.y = 0.0f;
  iTween::ScaleFrom(*icon, grow);
  // The icon is part of the way at 3 * 0.4 = 1.2, which the second call must not mistake for its
  // full scale.
  Run(0.2);
  iTween::ScaleFrom(*icon, grow);
  Run(0.5);
  EXPECT_EQ(icon->transform().localScale(), glm::vec3(3, 3, 3));
}

TEST_F(TweenTest, DestroyedTargetEndsQuietlyAndIsReleased) {
  auto object = Make("O");
  TweenArgs args = Linear(1.0f);
  args.x = 10.0f;
  args.loopType = LoopType::pingPong;
  iTween::MoveTo(*object, args);
  TweenArgs delayed = args;
  delayed.delay = 0.5f;
  iTween::ScaleTo(*object, delayed);
  Run(0.3);
  engine.Destroy(*object);
  engine.Step(kFrameS);  // the frame's tweens run before its destruction
  // Read after the step, since that last frame still moves the object before it is destroyed.
  glm::vec3 last = object.Get()->transform().position();
  Run(1.0);
  // A Ref tests false once its object is destroyed, yet still holds the memory, which is why Get()
  // can be used below.
  EXPECT_FALSE(object);
  EXPECT_EQ(object.Get()->transform().position(), last);
  EXPECT_EQ(TweenSystem::Of(engine).tweenCount(), 0);
  EXPECT_EQ(object.Get()->refCount(), 1);  // only this test's Ref: the tweens let go

  iTween::MoveTo(*object.Get(), args);  // a request on a dead object is refused
  EXPECT_EQ(TweenSystem::Of(engine).tweenCount(), 0);
}

TEST_F(TweenTest, InactiveTargetPausesAndResumes) {
  auto panel = Make("Panel");
  auto element = engine.CreateGameObject("Element", panel.Get());
  TweenArgs args = Linear(0.4f);
  args.x = 8.0f;
  args.local = true;
  iTween::MoveTo(*element, args);
  Run(0.1);
  // Only the parent is switched off; the element must pause because it is no longer active in the
  // hierarchy. It keeps its 2.0 and the 0.3 s it had left.
  panel->SetActive(false);
  Run(1.0);
  EXPECT_FLOAT_EQ(element->transform().localPosition().x, 2.0f);
  EXPECT_EQ(iTween::Count(*element), 1);
  panel->SetActive(true);
  Run(0.2);
  EXPECT_FLOAT_EQ(element->transform().localPosition().x, 6.0f);
  Run(0.1);
  EXPECT_FLOAT_EQ(element->transform().localPosition().x, 8.0f);
}

TEST_F(TweenTest, ZeroDurationAppliesAtOnceOrAfterTheDelay) {
  auto button = Make("Button");
  button->transform().SetLocalScale({0.9f, 0.9f, 1.0f});
  TweenArgs snap;
  snap.duration = 0.0f;
  snap.x = 1.0f;
  snap.y = 1.0f;
  snap.ignoreTimeScale = true;
  iTween::ScaleTo(*button, snap);
  // No step has run: without duration and delay the value is set inside the call and no tween is
  // kept.
  EXPECT_EQ(button->transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(iTween::Count(*button), 0);

  TweenArgs later = snap;
  later.x = 2.0f;
  later.delay = 0.2f;
  iTween::ScaleTo(*button, later);
  // 19 frames leave the delay one frame short; the twentieth applies the value in one go.
  Run(0.19);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
  Run(0.01);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 2.0f);
}

TEST_F(TweenTest, BadRequestsLogAndNeverCorruptTheObject) {
  // Has to exist before the requests, as it is what the warnings are looked up in afterwards.
  LogCapture log;
  auto object = Make("O", {1, 1, 1});
  TweenArgs nothing;
  iTween::MoveTo(*object, nothing);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "names no component"));

  TweenArgs notANumber;
  notANumber.x = std::nanf("");
  iTween::MoveTo(*object, notANumber);
  EXPECT_EQ(iTween::Count(*object), 0);

  TweenArgs spin;
  spin.x = 5.0f;
  spin.duration = 0.0f;
  spin.loopType = LoopType::pingPong;
  iTween::MoveTo(*object, spin);  // would loop with no time passing
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no duration"));
  // The loop is dropped but the value is still applied once.
  EXPECT_FLOAT_EQ(object->transform().position().x, 5.0f);
  EXPECT_EQ(iTween::Count(*object), 0);

  TweenArgs broken;
  broken.x = 9.0f;
  // Two faults in one request: each gets its own warning, and the tween that results must still
  // give finite numbers.
  broken.duration = 1e30f;
  broken.delay = -1.0f;
  iTween::MoveTo(*object, broken);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "too long"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a time"));
  Run(0.1);
  EXPECT_TRUE(std::isfinite(object->transform().position().x));
  EXPECT_EQ(object->transform().position().y, 1.0f);
}

TEST_F(TweenTest, StopLeavesValuesWhereTheyAre) {
  auto object = Make("O");
  TweenArgs args = Linear(1.0f);
  args.x = 10.0f;
  iTween::MoveTo(*object, args);
  Run(0.3);
  // 0.3 s of a 1 s move to 10 is 3, and the object neither jumps to the end nor goes back to the
  // start.
  iTween::Stop(*object);
  Run(1.0);
  EXPECT_FLOAT_EQ(object->transform().position().x, 3.0f);
  EXPECT_EQ(iTween::Count(*object), 0);
}

}  // namespace
