/*
 * Reads and writes best times in the preference store: Submit and BestOfLevel both go through Get,
 * so a missing key and an unusable stored value look the same to them.
 */
#include "ghosts/BestTimes.h"

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "race/RaceTime.h"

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
  for (int bike = 1; bike <= bikeCount; ++bike) {
    const std::optional<int> time = Get(level, bike);
    // Bikes without a time are skipped: none, 61000 and 59500 give 59500, and a bikeCount of 0
    // gives no time.
    if (time && (!best || *time < *best)) best = time;
  }
  return best;
}

BestTimes::Result BestTimes::Submit(int level, int bike, int timeMs) {
  Result result;
  result.timeMs = timeMs;
  result.previousMs = Get(level, bike);
  // previousMs is already filled in here, so a refused time still reports the kept one, with
  // isNewBest false.
  if (timeMs <= 0) return result;
  result.isNewBest = !result.previousMs || timeMs < *result.previousMs;
  if (result.isNewBest) {
    platform::PreferenceStore::Current().SetInt(KeyOf(level, bike), timeMs);
    platform::Log::Info("best time: level " + std::to_string(level) + " bike " + std::to_string(bike) + " now " +
                        RaceTime::Text(timeMs));
  }
  return result;
}

}  // namespace game
