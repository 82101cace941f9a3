#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "PngFixture.h"
#include "platform/render/PictureWorker.h"

// The decodes run on real threads, so these tests wait the worker's own way: they ask it for
// finished work again and again (a frame's worth each time) up to a large cap, and never sleep.
namespace {
using namespace platform;
using namespace std::chrono_literals;

// Raised by one thread, waited for by another: the test and the decoders on the worker's threads.
class Signal {
 public:
  void Raise() {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      ++raised;
    }
    changed.notify_all();
  }
  void WaitFor(int times = 1) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this, times] { return raised >= times; });
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  int raised = 0;
};

std::optional<PicturePixels> DecodeTiny(std::string& problem) {
  const std::string png = png_fixture::Png(2, 2, png_fixture::Pattern(2, 2));
  return DecodePicturePixels({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}, {}, problem);
}

std::optional<PictureWorker::Result> TakeWithin(PictureWorker& worker, int maxTries = 200'000'000) {
  for (int i = 0; i < maxTries; ++i) {
    if (auto result = worker.TakeFinished()) return result;
  }
  return std::nullopt;
}

// What a decoder on a worker thread shares with the test; held by both, so either may go first.
struct Stuck {
  Signal release;
  Signal returned;
};

PictureWorker::Decoder StuckDecoder(const std::shared_ptr<Stuck>& stuck) {
  return [stuck](std::span<const std::uint8_t>, const PictureLimits&, std::string& problem, const DecodeStop&) {
    stuck->release.WaitFor();  // ignores every request to stop, as a looping decoder would
    stuck->returned.Raise();
    problem = "released";
    return std::optional<PicturePixels>();
  };
}

TEST(PictureWorker, ADecoderStuckPastItsDeadlineIsRefusedAndTheWorkerGoesOn) {
  auto stuck = std::make_shared<Stuck>();
  {
    PictureWorker worker(StuckDecoder(stuck), 1);
    const PictureWorker::Ticket ticket = worker.Submit("bytes", {}, 20ms);
    const auto result = TakeWithin(worker);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->ticket, ticket);
    EXPECT_FALSE(result->pixels.has_value());
    EXPECT_EQ(result->problem, "picture took longer than 20 ms to decode");
    EXPECT_EQ(worker.pendingCount(), 0u);

    // The stuck thread no longer holds the only slot: the next decode runs and is refused in turn.
    const PictureWorker::Ticket next = worker.Submit("more", {}, 20ms);
    const auto second = TakeWithin(worker);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->ticket, next);
  }
  // The worker is gone while both decoders still wait; they end by themselves once let go.
  stuck->release.Raise();
  stuck->returned.WaitFor(2);
}

TEST(PictureWorker, GoingAwayDoesNotWaitForADecoderThatWillNotStop) {
  auto stuck = std::make_shared<Stuck>();
  {
    PictureWorker worker(StuckDecoder(stuck), 1);
    worker.Submit("bytes", {}, 60'000ms);
    worker.Submit("queued", {}, 60'000ms);
    EXPECT_EQ(worker.pendingCount(), 2u);
  }  // returns after a short grace, not after the minute; the queued decode never starts
  stuck->release.Raise();
  stuck->returned.WaitFor(1);
}

TEST(PictureWorker, ADecoderAskedToStopAtItsDeadlineEnds) {
  auto ended = std::make_shared<Signal>();
  PictureWorker worker(
      [ended](std::span<const std::uint8_t>, const PictureLimits&, std::string& problem, const DecodeStop& shouldStop) {
        while (!shouldStop()) {
        }
        problem = kDecodeStopped;
        ended->Raise();
        return std::optional<PicturePixels>();
      },
      1);
  worker.Submit("bytes", {}, 10ms);
  const auto result = TakeWithin(worker);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->problem, "picture took longer than 10 ms to decode");
  ended->WaitFor();  // the decoder saw the stop: its thread did not run on
}

TEST(PictureWorker, NoMoreDecodesRunAtOnceThanItsThreads) {
  auto gate = std::make_shared<Signal>();
  auto running = std::make_shared<std::atomic<int>>(0);
  auto mostAtOnce = std::make_shared<std::atomic<int>>(0);
  PictureWorker worker(
      [=](std::span<const std::uint8_t>, const PictureLimits&, std::string& problem, const DecodeStop&) {
        const int now = ++*running;
        for (int most = *mostAtOnce; now > most && !mostAtOnce->compare_exchange_weak(most, now);) {
        }
        gate->WaitFor();
        --*running;
        return DecodeTiny(problem);
      },
      2);
  for (int i = 0; i < 5; ++i) worker.Submit("bytes", {}, 60'000ms);
  for (int i = 0; i < 200'000'000 && *mostAtOnce < 2; ++i) ASSERT_FALSE(worker.TakeFinished().has_value());
  gate->Raise();
  for (int i = 0; i < 5; ++i) {
    const auto result = TakeWithin(worker);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->pixels.has_value()) << result->problem;
    EXPECT_EQ(result->pixels->width(), 2);
  }
  EXPECT_EQ(worker.pendingCount(), 0u);
  EXPECT_EQ(*mostAtOnce, 2);
}

}  // namespace
