/*
 * Keeps one preference for each pair of level and bike, and turns times into text. Submit and
 * BestOfLevel both read through Get, so they share its rule on what counts as a time.
 */
#include "ghosts/BestTimes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

std::string BestTimes::KeyOf(int level, int bike) {
  return "bestTimeMs_L" + std::to_string(level) + "_B" + std::to_string(bike);
}

std::optional<int> BestTimes::Get(int level, int bike) {
  const auto& store = platform::PreferenceStore::Current();
  const std::string key = KeyOf(level, bike);
  if (!store.HasKey(key)) return std::nullopt;
  const int value = store.GetInt(key, 0);
  if (value <= 0) return std::nullopt;
  return value;
}

std::optional<int> BestTimes::BestOfLevel(int level, int bikeCount) {
  std::optional<int> best;
  // Bike numbers start at 1 and include bikeCount; a count of zero gives no time.
  for (int bike = 1; bike <= bikeCount; ++bike) {
    const std::optional<int> time = Get(level, bike);
    if (time && (!best || *time < *best)) best = time;
  }
  return best;
}

BestTimes::Result BestTimes::Submit(int level, int bike, int timeMs) {
  Result result;
  result.timeMs = timeMs;
  // Read before the store is written, or the new time would be reported as the previous one.
  result.previousMs = Get(level, bike);
  if (timeMs <= 0) return result;
  result.isNewBest = !result.previousMs || timeMs < *result.previousMs;
  if (result.isNewBest) {
    platform::PreferenceStore::Current().SetInt(KeyOf(level, bike), timeMs);
    platform::Log::Info("best time: level " + std::to_string(level) + " bike " + std::to_string(bike) + " now " +
                        Format(timeMs));
  }
  return result;
}

std::string BestTimes::Format(int timeMs) {
  // Hundredths are cut off, not rounded: 65329 ms becomes 6532, then 1 minute, 65 % 60 = 5 seconds
  // and 32, giving "1:05.32".
  const int centis = (timeMs < 0 ? 0 : timeMs) / 10;
  const int minutes = centis / 6000;
  const int seconds = centis / 100 % 60;
  char text[32];
  if (minutes > 0) {
    std::snprintf(text, sizeof text, "%d:%02d.%02d", minutes, seconds, centis % 100);
  } else {
    std::snprintf(text, sizeof text, "%d.%02d", seconds, centis % 100);
  }
  return text;
}

std::string BestTimes::FormatDifference(int deltaMs) {
  // Widened first because the lowest int has no positive counterpart. Minutes are not split off,
  // so 65000 gives "+65.00".
  const long long magnitude = std::llabs(static_cast<long long>(deltaMs)) / 10;
  char text[40];
  std::snprintf(text, sizeof text, "%c%lld.%02lld", deltaMs < 0 ? '-' : '+', magnitude / 100, magnitude % 100);
  return text;
}

}  // namespace game
