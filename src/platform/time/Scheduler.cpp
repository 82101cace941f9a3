/*
 * Runs named delayed calls and coroutine routines for their owning objects, once per frame through
 * RunDue. Schedule and Start fill the two lists; cancelling and stopping mark entries, and the
 * cleanup in RunDue and Prune removes them. A waiting entry holds its owner weakly, so it does not
 * keep the object alive. Game ticks and the frame number decide what is due, so nothing new comes
 * due until the clock has moved on.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>

namespace platform {

// A coroutine handle does not free its frame by itself, so routines still suspended here are
// destroyed by hand.
Scheduler::~Scheduler() {
  for (auto& entry : routines) {
    if (entry->handle) {
      entry->handle.destroy();
      entry->handle = nullptr;
    }
  }
}

void Scheduler::Schedule(const std::shared_ptr<ObjectHandle>& owner, const std::string& name, double delayS,
                         std::function<void()> call) {
  auto entry = std::make_shared<DelayedCall>();
  entry->owner = owner;
  entry->ownerKey = owner.get();
  entry->name = name;
  // A delay of zero or less, or NaN, adds 0 ticks, yet RunDue still holds the call back until a
  // later frame.
  entry->dueUs = clock.gameUs + Clock::ToMicros(delayS);
  entry->scheduledFrame = clock.frameCount;
  // Settles the order of calls due at the same tick, since std::sort does not keep equal elements
  // in order.
  entry->sequence = nextSequence++;
  entry->call = std::move(call);
  calls.push_back(std::move(entry));
}

// Marking is enough to stop a call that RunDue has already gathered in its due list, as both lists
// share the entry.
void Scheduler::Cancel(const ObjectHandle* owner, const std::string& name) {
  for (auto& call : calls) {
    if (call->ownerKey == owner && call->name == name) {
      call->isCancelled = true;
    }
  }
}

void Scheduler::CancelAll(const ObjectHandle* owner) {
  for (auto& call : calls) {
    if (call->ownerKey == owner) {
      call->isCancelled = true;
    }
  }
}

bool Scheduler::IsPending(const ObjectHandle* owner, const std::string& name) const {
  return std::any_of(calls.begin(), calls.end(), [&](const auto& call) {
    return !call->isCancelled && call->ownerKey == owner && call->name == name && !call->owner.expired();
  });
}

void Scheduler::Start(const std::shared_ptr<ObjectHandle>& owner, const std::string& name, Routine routine) {
  auto entry = std::make_shared<RoutineEntry>();
  entry->owner = owner;
  entry->ownerKey = owner.get();
  entry->name = name;
  entry->handle = routine.Release();
  if (!entry->handle) {
    return;
  }
  // Stored before the first resume, so that the routine can already be found by name, and can stop
  // itself, while its first stretch runs.
  routines.push_back(entry);
  Resume(entry);
}

void Scheduler::Stop(const ObjectHandle* owner, const std::string& name) {
  for (auto& entry : routines) {
    if (entry->ownerKey == owner && entry->name == name) {
      entry->isStopped = true;
    }
  }
  Prune();
}

void Scheduler::StopAll(const ObjectHandle* owner) {
  for (auto& entry : routines) {
    if (entry->ownerKey == owner) {
      entry->isStopped = true;
    }
  }
  Prune();
}

bool Scheduler::IsRunning(const ObjectHandle* owner, const std::string& name) const {
  return std::any_of(routines.begin(), routines.end(), [&](const auto& entry) {
    return !entry->isStopped && entry->handle && entry->ownerKey == owner && entry->name == name;
  });
}

std::size_t Scheduler::routineCount() const {
  return static_cast<std::size_t>(std::count_if(routines.begin(), routines.end(),
                                                [](const auto& entry) { return !entry->isStopped && entry->handle; }));
}

bool Scheduler::IsWaitOver(const RoutineEntry& entry) const {
  const RoutineWait& wait = entry.handle.promise().wait;
  if (clock.frameCount <= wait.suspendedFrame) {
    return false;  // never resume in the frame that suspended
  }
  switch (wait.kind) {
    case WaitKind::GameTime: return clock.gameUs >= wait.untilUs;
    case WaitKind::RealTime: return clock.realUs >= wait.untilUs;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return !wait.condition || wait.condition();
    case WaitKind::None: return true;
  }
  return true;
}

void Scheduler::Resume(const std::shared_ptr<RoutineEntry>& entry) {
  entry->isRunning = true;
  entry->handle.resume();
  entry->isRunning = false;
  if (entry->handle.done()) {
    entry->isStopped = true;
  }
}

void Scheduler::Prune() {
  // A routine may stop itself while it runs; its frame is destroyed once it has suspended.
  auto isFinished = [](const std::shared_ptr<RoutineEntry>& entry) {
    // Destroying a coroutine while it executes is undefined, and Resume still reads done()
    // afterwards, so a running entry waits for a later Prune.
    return (entry->isStopped || entry->owner.expired()) && !entry->isRunning;
  };
  for (auto& entry : routines) {
    if (isFinished(entry) && entry->handle) {
      entry->handle.destroy();
      entry->handle = nullptr;
    }
  }
  routines.erase(std::remove_if(routines.begin(), routines.end(),
                                [](const auto& entry) { return !entry->handle && !entry->isRunning; }),
                 routines.end());
}

void Scheduler::RunDue() {
  // Delayed calls, earliest first; ties in the order they were scheduled.
  std::vector<std::shared_ptr<DelayedCall>> due;
  for (const auto& call : calls) {
    if (!call->isCancelled && call->scheduledFrame < clock.frameCount && clock.gameUs >= call->dueUs) {
      due.push_back(call);
    }
  }
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->dueUs != b->dueUs ? a->dueUs < b->dueUs : a->sequence < b->sequence;
  });
  for (const auto& call : due) {
    if (call->isCancelled) {
      continue;  // cancelled by an earlier call of this pass
    }
    // Set before the call, so that inside it IsPending answers false and scheduling the same name
    // again makes a fresh entry that survives the cleanup below.
    call->isCancelled = true;  // consumed
    // The locked pointer keeps the owner's handle in existence during the call; a handle that
    // exists but is not marked alive still blocks it.
    auto owner = call->owner.lock();
    if (owner && owner->isAlive) {
      call->call();
    }
  }
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const auto& call) { return call->isCancelled || call->owner.expired(); }),
              calls.end());

  // Copied because a resumed routine may call Start or Stop, which grow or shrink the list. The
  // shared entries stay valid, and a null handle shows that Prune has destroyed that routine since
  // the copy.
  std::vector<std::shared_ptr<RoutineEntry>> snapshot = routines;
  for (const auto& entry : snapshot) {
    if (entry->isStopped || !entry->handle) {
      continue;
    }
    auto owner = entry->owner.lock();
    if (!owner || !owner->isAlive) {
      entry->isStopped = true;
      continue;
    }
    if (IsWaitOver(*entry)) {
      Resume(entry);
    }
  }
  Prune();
}

}  // namespace platform
