#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/render/PictureDecoder.h"

namespace platform {

// Decodes pictures from outside on threads of their own, so no frame waits for a decoder and no
// picture can hold the game up. Each decode has a real-time deadline from the moment its thread
// starts: the decoder is asked to stop between rows once it has passed, and a decode still running
// then is refused at once while its thread is left to end by itself (it owns its bytes and its
// result, so it never touches the worker again). At destruction running decodes are asked to
// stop and joined when they end within a short grace; queued ones are dropped.
//
// Main thread only; the decoder runs on the decode threads and must not log. (The browser build,
// without threads, decodes one picture per TakeFinished on the main thread: PictureWorkerWeb.cpp.)
class PictureWorker {
 public:
  using Decoder = std::function<std::optional<PicturePixels>(std::span<const std::uint8_t>, const PictureLimits&,
                                                             std::string&, const DecodeStop&)>;
  using Ticket = std::uint64_t;
  struct Result {
    Ticket ticket = 0;
    std::optional<PicturePixels> pixels;
    std::string problem;  // why there are no pixels
  };

  static constexpr int kDefaultThreads = 2;

  explicit PictureWorker(Decoder decoder = DecodePicturePixels, int maxThreads = kDefaultThreads);
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  // Takes the bytes; the decode starts now when a thread is free, else at a later TakeFinished.
  Ticket Submit(std::string bytes, const PictureLimits& limits, std::chrono::milliseconds deadline);
  // Never blocks: refuses decodes past their deadline, starts waiting ones on free threads, and
  // gives back one decode that ended (or was refused), if any.
  std::optional<Result> TakeFinished();
  // Decodes submitted and not yet given back.
  std::size_t pendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace platform
