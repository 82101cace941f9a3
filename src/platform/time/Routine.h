#pragma once

// Timed routines as C++20 coroutines.
//
//   Routine GameManager::RaceCountDown(float) {
//     co_await WaitForSeconds(0.5);
//     ...
//   }
//   StartCoroutine("RaceCountDown", RaceCountDown(0));
//
// A routine runs synchronously up to its first co_await, then the engine resumes it from the
// frame loop (after the per-frame updates). Each co_await suspends back to the engine: routines
// never resume one another, so the stack stays flat at any optimisation level. A routine whose
// owner is deactivated, destroyed or stopped is destroyed, never resumed.
//
// Awaiters have user-declared constructors: g++ 12 destroys members of an aggregate awaiter
// twice when it is built inside the co_await expression.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  std::int64_t untilUs = 0;          // GameTime / RealTime: resume when the clock reaches this
  std::uint64_t suspendedFrame = 0;  // resume no earlier than the next frame
  std::function<bool()> condition;   // Until
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle, nullptr); }

 private:
  void Reset() {
    if (handle) {
      handle.destroy();
      handle = nullptr;
    }
  }
  Handle handle;
};

// Waits a number of seconds of game time (stands still while the time scale is 0).
class WaitForSeconds {
 public:
  explicit WaitForSeconds(double seconds) : durationS(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  double durationS;
};

// Waits a number of seconds of real time (runs on while the time scale is 0).
class WaitForRealSeconds {
 public:
  explicit WaitForRealSeconds(double seconds) : durationS(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  double durationS;
};

// Waits until the next frame.
class NextFrame {
 public:
  NextFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once per frame from the next frame on.
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> condition) : test(std::move(condition)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}

 private:
  std::function<bool()> test;
};

// Waits until a request (anything with isDone()) completes. The request must outlive the wait.
template <typename Request>
WaitUntil WaitForRequest(const Request& request) {
  const Request* watched = &request;
  return WaitUntil([watched] { return watched->isDone(); });
}

}  // namespace platform
