// The browser build's picture worker: a page without threads decodes on the main thread, one
// picture per TakeFinished (the network hands over one a frame), with the same limits and the
// same deadline, which the decoder checks between rows as it does on a thread.
#include <algorithm>
#include <deque>
#include <exception>
#include <utility>

#include "platform/render/PictureWorker.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

std::string DeadlineProblem(std::chrono::milliseconds deadline) {
  return "picture took longer than " + std::to_string(deadline.count()) + " ms to decode";
}

}  // namespace

struct PictureWorker::Impl {
  struct Waiting {
    Ticket ticket;
    std::string bytes;
    PictureLimits limits;
    std::chrono::milliseconds deadline;
  };

  Decoder decoder;
  Ticket nextTicket = 1;
  std::deque<Waiting> waiting;

  Result Decode(Waiting& job) const {
    Result result{job.ticket, std::nullopt, {}};
    const Clock::time_point stopAt = Clock::now() + job.deadline;
    bool hasTimedOut = false;
    const DecodeStop shouldStop = [stopAt, &hasTimedOut] {
      hasTimedOut = Clock::now() >= stopAt;
      return hasTimedOut;
    };
    try {
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(job.bytes.data()),
                                                job.bytes.size());
      result.pixels = decoder(bytes, job.limits, result.problem, shouldStop);
    } catch (const std::exception& failure) {
      result.pixels.reset();
      result.problem = std::string("picture could not be decoded: ") + failure.what();
    }
    if (!result.pixels && hasTimedOut) result.problem = DeadlineProblem(job.deadline);
    return result;
  }
};

PictureWorker::PictureWorker(Decoder decoder, int /*maxThreads*/) : impl(std::make_unique<Impl>()) {
  impl->decoder = std::move(decoder);
}

PictureWorker::~PictureWorker() = default;

PictureWorker::Ticket PictureWorker::Submit(std::string bytes, const PictureLimits& limits,
                                            std::chrono::milliseconds deadline) {
  const Ticket ticket = impl->nextTicket++;
  impl->waiting.push_back(Impl::Waiting{ticket, std::move(bytes), limits, deadline});
  return ticket;
}

std::optional<PictureWorker::Result> PictureWorker::TakeFinished() {
  if (impl->waiting.empty()) return std::nullopt;
  Impl::Waiting job = std::move(impl->waiting.front());
  impl->waiting.pop_front();
  return impl->Decode(job);
}

std::size_t PictureWorker::pendingCount() const { return impl->waiting.size(); }

}  // namespace platform
