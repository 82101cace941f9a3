/*
 * Checks the timing of coroutines and delayed calls by stepping an Engine frame by frame at a
 * fixed length, so results are exact frame numbers and not tolerances. The fixture owns the engine
 * and one object with a Countdown component, whose routines record a text and the current frame
 * when they resume. Tests note the frame before starting something, step the engine, then compare
 * the recorded marks. The last test covers the conversion from seconds to microseconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace {
using namespace platform;

// In microseconds a frame rounds to 16667. Half a second then needs 30 frames: 29 give 483343 and
// 30 give 500010.
constexpr double kFrame = 1.0 / 60.0;

class Countdown : public Component {
 public:
  std::vector<std::pair<std::string, std::uint64_t>> marks;  // text, frame

  // Stores the frame on which the routine resumed, so a wait that ends one frame early or late
  // shows up in the comparison.
  void Mark(const std::string& text) { marks.emplace_back(text, engine().clock().frameCount); }

  Routine RaceCountDown() {
    co_await WaitForSeconds(0.5);
    Mark("3");
    co_await WaitForSeconds(1);
    Mark("2");
    co_await WaitForSeconds(1);
    Mark("1");
    co_await WaitForSeconds(1);
    Mark("GO");
    co_await WaitForSeconds(1);
    Mark("start");
  }

  Routine RealTimeTicker() {
    // Never finishes by itself, so it goes on ticking until it is stopped or its object goes away.
    for (;;) {
      co_await WaitForRealSeconds(0.5);
      Mark("tick");
    }
  }

  Routine UntilFlag() {
    // The condition is asked again on later frames and reads the flag through this, so the
    // component has to outlive the waiting routine.
    co_await WaitUntil([this] { return flag; });
    Mark("flag");
    co_await NextFrame();
    Mark("next");
  }

  bool flag = false;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = engine.CreateGameObject("Counter");
    counter = object->AddComponent<Countdown>();
    // Steps one frame so that the object is already part of the running engine before a test
    // schedules anything.
    engine.StepFrames(1, kFrame);
  }
  std::uint64_t Now() const { return engine.clock().frameCount; }

  Engine engine;
  Ref<GameObject> object;
  Ref<Countdown> counter;
};

TEST_F(SchedulerTest, CountdownLandsOnExactFrames) {
  std::uint64_t start = Now();
  counter->StartCoroutine("RaceCountDown", counter->RaceCountDown());
  engine.StepFrames(300, kFrame);
  using Mark = std::pair<std::string, std::uint64_t>;
  // The first wait is 30 frames and the four after it 60 each, so the last mark falls at 30 + 4 *
  // 60 = 270, within the 300 frames stepped.
  EXPECT_EQ(
      counter->marks,
      (std::vector<Mark>{
          {"3", start + 30}, {"2", start + 90}, {"1", start + 150}, {"GO", start + 210}, {"start", start + 270}}));
}

TEST_F(SchedulerTest, DelayedCallOfZeroRunsOnTheNextFrame) {
  std::uint64_t ranAt = 0;
  // A zero delay still goes through the scheduler: the call is pending until the next step and
  // does not run inside Invoke.
  counter->Invoke("Go", 0.0, [&] { ranAt = Now(); });
  EXPECT_TRUE(counter->IsInvoking("Go"));
  std::uint64_t scheduledAt = Now();
  engine.StepFrames(1, kFrame);
  EXPECT_EQ(ranAt, scheduledAt + 1);
  EXPECT_FALSE(counter->IsInvoking("Go"));
}

TEST_F(SchedulerTest, DelayedCallsCancelByNameAndSurviveDeactivation) {
  int kept = 0;
  int cancelled = 0;
  counter->Invoke("Keep", 0.5, [&] { ++kept; });
  counter->Invoke("Drop", 0.5, [&] { ++cancelled; });
  counter->CancelInvoke("Drop");
  object->SetActive(false);
  engine.StepFrames(30, kFrame);
  EXPECT_EQ(kept, 1) << "delayed calls run while the object is inactive";
  EXPECT_EQ(cancelled, 0);
}

TEST_F(SchedulerTest, DelayedCallScheduledFromACallWaitsForALaterFrame) {
  std::vector<std::uint64_t> frames;
  counter->Invoke("First", 0.0, [&] {
    frames.push_back(Now());
    counter->Invoke("Second", 0.0, [&] { frames.push_back(Now()); });
  });
  engine.StepFrames(3, kFrame);
  ASSERT_EQ(frames.size(), 2u);
  // A call added while calls are being run must wait, even with zero delay. Otherwise a call that
  // schedules itself again could keep one frame from ever ending.
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(SchedulerTest, RoutinesEndWithTheirObject) {
  counter->StartCoroutine("RaceCountDown", counter->RaceCountDown());
  // 40 frames lie between the first mark at 30 and the second at 90, so exactly one mark exists
  // when the object is switched off.
  engine.StepFrames(40, kFrame);
  object->SetActive(false);
  // Checked before any further frame, so deactivation itself must end the routine. Activating the
  // object again does not bring it back.
  EXPECT_FALSE(counter->IsCoroutineRunning("RaceCountDown"));
  object->SetActive(true);
  engine.StepFrames(300, kFrame);
  ASSERT_EQ(counter->marks.size(), 1u) << "a deactivated routine is not resumed";

  counter->StartCoroutine("RaceCountDown", counter->RaceCountDown());
  engine.Destroy(*object);
  engine.StepFrames(300, kFrame);
  // Destroying the object must also release its suspended routine; one left behind would still be
  // counted here.
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, StopByName) {
  counter->StartCoroutine("RaceCountDown", counter->RaceCountDown());
  counter->StopCoroutine("RaceCountDown");
  engine.StepFrames(300, kFrame);
  EXPECT_TRUE(counter->marks.empty());
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  int calls = 0;
  counter->Invoke("Later", 0.5, [&] { ++calls; });
  counter->StartCoroutine("RaceCountDown", counter->RaceCountDown());
  counter->StartCoroutine("RealTimeTicker", counter->RealTimeTicker());
  // Set after everything was scheduled, so the pending waits themselves have to stop advancing.
  Time::SetTimeScale(0.0f);
  engine.StepFrames(120, kFrame);
  EXPECT_EQ(calls, 0);
  int ticks = 0;
  for (auto& mark : counter->marks) {
    ticks += mark.first == "tick" ? 1 : 0;
    EXPECT_NE(mark.first, "3");
  }
  // 120 frames are two seconds of real time, so a tick each half second makes 4 although game time
  // stands still.
  EXPECT_EQ(ticks, 4);
  // The scale is static state, so it is set back to 1 for later tests as well. The delayed call
  // had gained no time while frozen and needs its full 30 frames from here.
  Time::SetTimeScale(1.0f);
  engine.StepFrames(30, kFrame);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, WaitUntilAndNextFrame) {
  counter->StartCoroutine("UntilFlag", counter->UntilFlag());
  engine.StepFrames(5, kFrame);
  EXPECT_TRUE(counter->marks.empty());
  counter->flag = true;
  std::uint64_t setAt = Now();
  engine.StepFrames(2, kFrame);
  using Mark = std::pair<std::string, std::uint64_t>;
  // The flag is set between frames, so the first step sees it and marks setAt + 1; NextFrame then
  // moves the second mark to setAt + 2.
  EXPECT_EQ(counter->marks, (std::vector<Mark>{{"flag", setAt + 1}, {"next", setAt + 2}}));
}

TEST(ClockTest, SecondsToTicks) {
  EXPECT_EQ(Clock::ToMicros(0.1), 100000);
  // The exact value is 16666.67, so this shows rounding to the nearest microsecond and not cutting
  // off.
  EXPECT_EQ(Clock::ToMicros(1.0 / 60.0), 16667);
  EXPECT_EQ(Clock::ToMicros(0.0), 0);
  // A negative or NaN duration counts as no wait at all.
  EXPECT_EQ(Clock::ToMicros(-1.0), 0);
  EXPECT_EQ(Clock::ToMicros(std::nan("")), 0);
  // "Never" saturates instead of overflowing.
  EXPECT_EQ(Clock::ToMicros(std::numeric_limits<double>::infinity()), Clock::ToMicros(1e300));
  // The limit must lie above a billion seconds; a wrapped or negative result would fail this
  // comparison.
  EXPECT_GT(Clock::ToMicros(1e300), Clock::ToMicros(1e9));
}

}  // namespace
