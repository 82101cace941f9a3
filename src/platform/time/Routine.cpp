/*
 * Records in a routine's promise what it waits for at the moment it suspends. Each awaiter writes
 * the kind of wait, the current frame and, where needed, an end time or a condition. Nothing here
 * resumes a routine.
 */
#include "platform/time/Routine.h"

#include <cstdint>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
  // No exception may cross into the frame loop: log it and let the routine end.
  try {
    // Rethrowing is what lets the catch clauses tell the exception's type.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

namespace {

void WaitOn(Routine::Handle h, WaitKind kind, double durationS) {
  const Clock& clock = Engine::Current().clock();
  RoutineWait& wait = h.promise().wait;
  wait.kind = kind;
  // The end time must be based on the clock the wait is measured by: 0.5 s from 2,000,000 gives
  // 2,500,000.
  std::int64_t nowUs = kind == WaitKind::RealTime ? clock.realUs : clock.gameUs;
  wait.untilUs = nowUs + Clock::ToMicros(durationS);
  wait.suspendedFrame = clock.frameCount;
}

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const { WaitOn(h, WaitKind::GameTime, durationS); }

void WaitForRealSeconds::await_suspend(Routine::Handle h) const { WaitOn(h, WaitKind::RealTime, durationS); }

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineWait& wait = h.promise().wait;
  wait.kind = WaitKind::NextFrame;
  wait.suspendedFrame = Engine::Current().clock().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineWait& wait = h.promise().wait;
  wait.kind = WaitKind::Until;
  // The condition moves into the promise, leaving the awaiter's copy spent, so this await_suspend
  // cannot be const.
  wait.condition = std::move(test);
  wait.suspendedFrame = Engine::Current().clock().frameCount;
}

}  // namespace platform
