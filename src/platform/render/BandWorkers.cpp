/*
 * Shares the numbered jobs of one call between the caller and sleeping worker threads. Run
 * publishes the job under the mutex, opens a new round in the ticket and wakes the workers; caller
 * and workers then claim indexes from that ticket through TakeJobs until none is left. The
 * finished count, not the workers' return to sleep, ends the call.
 */
#include "platform/render/BandWorkers.h"

#include <algorithm>

namespace platform {
namespace {

int ThreadsFor(int asked) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)asked;
  return 1;
#else
  if (asked > 0) {
    return asked;
  }
  // Beyond four the bands get thin and the hand-over costs more than it saves.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
  return std::clamp(cores, 1, 4);
#endif
}

}  // namespace

BandWorkers::BandWorkers(int threads) {
  const int wanted = ThreadsFor(threads);
  for (int i = 1; i < wanted; ++i) {
    workers.emplace_back([this] { Work(); });
  }
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    isStopping = true;
  }
  wake.notify_all();
  for (std::thread& worker : workers) {
    worker.join();
  }
}

void BandWorkers::TakeJobs(std::uint32_t jobRound, const std::function<void(int)>& job, int count) {
  std::uint64_t seen = ticket.load();
  while (true) {
    const auto index = static_cast<int>(seen & 0xFFFFFFFFu);
    if (static_cast<std::uint32_t>(seen >> 32) != jobRound || index >= count) {
      return;
    }
    if (!ticket.compare_exchange_weak(seen, seen + 1)) {
      continue;  // seen now holds the newer ticket
    }
    // Run cannot return while a claimed index is unfinished, so job is still alive here.
    job(index);
    if (finished.fetch_add(1) + 1 == count) {
      // The lock keeps this notice from falling between Run's check of finished and its sleep,
      // where it would be lost.
      std::lock_guard<std::mutex> lock(mutex);
      done.notify_all();
    }
    seen = ticket.load();
  }
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) {
    return;
  }
  if (workers.empty() || count == 1) {
    for (int i = 0; i < count; ++i) {
      job(i);
    }
    return;
  }
  std::uint32_t thisRound = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    thisRound = ++round;
    current = &job;
    jobCount = count;
    finished.store(0);
    ticket.store(std::uint64_t{thisRound} << 32);
  }
  wake.notify_all();
  TakeJobs(thisRound, job, count);
  std::unique_lock<std::mutex> lock(mutex);
  done.wait(lock, [&] { return finished.load() == count; });
  current = nullptr;
}

void BandWorkers::Work() {
  std::uint32_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex);
  while (true) {
    // A worker waking after Run has cleared current sleeps on instead of following a null pointer.
    wake.wait(lock, [&] { return isStopping || (round != seen && current != nullptr); });
    if (isStopping) {
      return;
    }
    seen = round;
    const std::function<void(int)>* job = current;
    const int count = jobCount;
    lock.unlock();
    TakeJobs(seen, *job, count);
    lock.lock();
  }
}

}  // namespace platform
