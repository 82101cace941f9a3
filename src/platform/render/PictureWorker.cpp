/*
 * Runs picture decodes on background threads, one thread per decode and up to a set number at
 * once. Submitted jobs queue up and get a ticket; polling for results is what collects ended
 * decodes, gives up on late ones and starts the next in line. The queues have no lock, so one
 * thread must make all the calls. A decode's thread touches only its own job, and its result
 * crosses over under that job's mutex.
 */
#include "platform/render/PictureWorker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How long destruction waits for decodes asked to stop; a decoder stuck inside a row past this is
// left running on its own.
constexpr std::chrono::milliseconds kShutdownGrace{250};

// One decode, shared by the worker and the decode's thread: whichever lets go last frees it, so a
// thread left behind past its deadline never reads freed memory.
struct Job {
  std::string bytes;
  PictureLimits limits;
  PictureWorker::Decoder decoder;
  std::chrono::milliseconds deadline{0};
  Clock::time_point stopAt;  // set before the thread starts, read-only afterwards
  std::atomic<bool> isCancelled{false};
  // Set when the decode itself notices the deadline, so that CollectEnded can report the time
  // limit instead of the decoder's own message.
  std::atomic<bool> hasTimedOut{false};

  std::mutex mutex;
  std::condition_variable ended;
  // Guarded by mutex.
  bool hasEnded = false;
  std::optional<PicturePixels> pixels;
  std::string problem;
};

std::string DeadlineProblem(std::chrono::milliseconds deadline) {
  return "picture took longer than " + std::to_string(deadline.count()) + " ms to decode";
}

// Works on local results and publishes them under the mutex in one go, so whoever sees hasEnded
// also sees the finished pixels and problem.
void RunJob(const std::shared_ptr<Job>& job) {
  std::optional<PicturePixels> pixels;
  std::string problem;
  const DecodeStop shouldStop = [&job] {
    if (job->isCancelled.load(std::memory_order_relaxed)) return true;
    if (Clock::now() < job->stopAt) return false;
    job->hasTimedOut.store(true, std::memory_order_relaxed);
    return true;
  };
  try {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(job->bytes.data()),
                                              job->bytes.size());
    pixels = job->decoder(bytes, job->limits, problem, shouldStop);
  } catch (const std::exception& failure) {
    // An exception must not leave the thread: that would end the game.
    pixels.reset();
    problem = std::string("picture could not be decoded: ") + failure.what();
  }
  // Swapping with an empty string releases the memory, which clear() need not do.
  std::string().swap(job->bytes);  // only this thread reads them once it runs
  {
    const std::lock_guard<std::mutex> lock(job->mutex);
    job->pixels = std::move(pixels);
    job->problem = std::move(problem);
    job->hasEnded = true;
  }
  job->ended.notify_all();
}

}  // namespace

struct PictureWorker::Impl {
  struct Waiting {
    Ticket ticket;
    std::shared_ptr<Job> job;
  };
  struct Running {
    Ticket ticket;
    std::shared_ptr<Job> job;
    std::thread thread;
  };

  Decoder decoder;
  std::size_t maxThreads = 1;
  Ticket nextTicket = 1;
  std::deque<Waiting> waiting;
  std::vector<Running> running;
  std::deque<Result> finished;  // ended or refused, not yet given back

  void StartWaiting() {
    while (running.size() < maxThreads && !waiting.empty()) {
      Waiting next = std::move(waiting.front());
      waiting.pop_front();
      // The deadline counts from here, not from Submit, so time spent queueing behind other
      // pictures costs a job nothing.
      next.job->stopAt = Clock::now() + next.job->deadline;
      try {
        std::thread thread([job = next.job] { RunJob(job); });
        running.push_back(Running{next.ticket, std::move(next.job), std::move(thread)});
      } catch (const std::system_error&) {
        finished.push_back(Result{next.ticket, std::nullopt, "no thread could be started to decode the picture"});
      }
    }
  }

  // Moves ended and overdue decodes from running to finished. hasEnded is tested first, so a
  // picture that is ready is delivered even when its deadline has just passed.
  void CollectEnded() {
    const Clock::time_point now = Clock::now();
    for (auto it = running.begin(); it != running.end();) {
      Job& job = *it->job;
      std::unique_lock<std::mutex> lock(job.mutex);
      if (job.hasEnded) {
        Result result{it->ticket, std::move(job.pixels), std::move(job.problem)};
        lock.unlock();
        it->thread.join();  // it has only to return
        if (!result.pixels && job.hasTimedOut.load(std::memory_order_relaxed)) {
          result.problem = DeadlineProblem(job.deadline);
        }
        finished.push_back(std::move(result));
      } else if (now >= job.stopAt) {
        // Released by hand because the erase below may free the job, and its mutex, before lock
        // goes out of scope.
        lock.unlock();
        job.isCancelled.store(true, std::memory_order_relaxed);
        // Destroying a thread that is neither joined nor detached would terminate the program.
        it->thread.detach();
        finished.push_back(Result{it->ticket, std::nullopt, DeadlineProblem(job.deadline)});
      } else {
        ++it;
        continue;
      }
      it = running.erase(it);
    }
  }

  ~Impl() {
    // All are told to stop before any is waited for, so they wind down together. The one giveUpAt
    // covers them all: three stuck decodes cost 250 ms, not 750.
    for (Running& run : running) run.job->isCancelled.store(true, std::memory_order_relaxed);
    const Clock::time_point giveUpAt = Clock::now() + kShutdownGrace;
    for (Running& run : running) {
      Job& job = *run.job;
      std::unique_lock<std::mutex> lock(job.mutex);
      const bool hasEnded = job.ended.wait_until(lock, giveUpAt, [&job] { return job.hasEnded; });
      lock.unlock();
      if (hasEnded) {
        run.thread.join();
      } else {
        run.thread.detach();
      }
    }
  }
};

PictureWorker::PictureWorker(Decoder decoder, int maxThreads) : impl(std::make_unique<Impl>()) {
  impl->decoder = std::move(decoder);
  // With zero threads nothing would ever leave the queue, so zero and negative values count as
  // one.
  impl->maxThreads = static_cast<std::size_t>(std::max(1, maxThreads));
}

PictureWorker::~PictureWorker() = default;

PictureWorker::Ticket PictureWorker::Submit(std::string bytes, const PictureLimits& limits,
                                            std::chrono::milliseconds deadline) {
  auto job = std::make_shared<Job>();
  job->bytes = std::move(bytes);
  job->limits = limits;
  // Each job gets its own copy, so a thread that outlives the worker does not reach back into it.
  job->decoder = impl->decoder;
  job->deadline = deadline;
  const Ticket ticket = impl->nextTicket++;
  impl->waiting.push_back(Impl::Waiting{ticket, std::move(job)});
  impl->StartWaiting();
  return ticket;
}

// Collecting comes first because it frees the places that StartWaiting fills. Gives one result per
// call, in the order they were collected, which need not be the order of submission.
std::optional<PictureWorker::Result> PictureWorker::TakeFinished() {
  impl->CollectEnded();
  impl->StartWaiting();
  if (impl->finished.empty()) {
    return std::nullopt;
  }
  Result result = std::move(impl->finished.front());
  impl->finished.pop_front();
  return result;
}

// Includes results that are finished but not yet taken.
std::size_t PictureWorker::pendingCount() const {
  return impl->waiting.size() + impl->running.size() + impl->finished.size();
}

}  // namespace platform
