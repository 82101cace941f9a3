#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads that share out the numbered jobs of one call: the software rasterizer's row
// bands. The calling thread works too, and Run returns as soon as every job is done: a worker that
// wakes late finds nothing left and is not waited for. With one thread (a one-core machine, or a
// build without threads) the jobs run in order on the caller.
class BandWorkers {
 public:
  // threads counts the caller; 0 picks up to 4 from the machine's cores.
  explicit BandWorkers(int threads = 0);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int threadCount() const { return static_cast<int>(workers.size()) + 1; }
  // job(i) for every i in [0, count), on any of the threads; job must not throw.
  void Run(int count, const std::function<void(int)>& job);

 private:
  void Work();
  // Runs jobs of the given round until none is left; a job is taken only while its round lasts.
  void TakeJobs(std::uint32_t round, const std::function<void(int)>& job, int count);

  std::vector<std::thread> workers;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  const std::function<void(int)>* current = nullptr;
  int jobCount = 0;
  std::uint32_t round = 0;  // bumped by every Run
  // The round in the high half and the next job in the low half, so that a worker still holding
  // an earlier round can never take a job of this one.
  std::atomic<std::uint64_t> ticket{0};
  std::atomic<int> finished{0};
  bool isStopping = false;
};

}  // namespace platform
