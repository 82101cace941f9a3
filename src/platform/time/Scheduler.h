#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace platform {

// Delayed calls by name and suspended routines, each owned by an object. An entry whose owner
// is gone is dropped, never run. Both lists are walked over a snapshot, so a call or routine
// scheduled during a pass waits for the next frame.
class Scheduler {
 public:
  explicit Scheduler(Clock& clock) : clock(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void Schedule(const std::shared_ptr<ObjectHandle>& owner, const std::string& name, double delayS,
                std::function<void()> call);
  void Cancel(const ObjectHandle* owner, const std::string& name);
  void CancelAll(const ObjectHandle* owner);
  bool IsPending(const ObjectHandle* owner, const std::string& name) const;

  // Runs the routine up to its first suspension, then keeps it until it ends.
  void Start(const std::shared_ptr<ObjectHandle>& owner, const std::string& name, Routine routine);
  void Stop(const ObjectHandle* owner, const std::string& name);
  void StopAll(const ObjectHandle* owner);
  bool IsRunning(const ObjectHandle* owner, const std::string& name) const;
  std::size_t routineCount() const;

  // The frame loop's stage: due delayed calls, then routines whose wait is over.
  void RunDue();

 private:
  struct DelayedCall {
    std::weak_ptr<ObjectHandle> owner;
    const ObjectHandle* ownerKey;
    std::string name;
    std::int64_t dueUs;
    std::uint64_t scheduledFrame;
    std::uint64_t sequence;
    std::function<void()> call;
    bool isCancelled = false;
  };
  struct RoutineEntry {
    std::weak_ptr<ObjectHandle> owner;
    const ObjectHandle* ownerKey;
    std::string name;
    Routine::Handle handle;
    bool isStopped = false;
    bool isRunning = false;
  };

  bool IsWaitOver(const RoutineEntry& entry) const;
  void Resume(const std::shared_ptr<RoutineEntry>& entry);
  void Prune();

  Clock& clock;
  std::vector<std::shared_ptr<DelayedCall>> calls;
  std::vector<std::shared_ptr<RoutineEntry>> routines;
  std::uint64_t nextSequence = 0;
};

}  // namespace platform
