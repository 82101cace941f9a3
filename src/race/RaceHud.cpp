/*
 * Copies the state of the race into its on-screen texts and progress bar once per update. The
 * level data comes from GameManager's live level, the time from RaceMonitor, and the time line
 * formatted for the clock is kept for the result pages. Texts are rewritten only when their
 * content changes, and nothing happens until a level is live.
 */
#include "race/RaceHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "race/GameManager.h"
#include "race/LevelInfo.h"
#include "race/RaceMonitor.h"
#include "race/RaceTime.h"

namespace game {

void RaceHud::Update() {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr || !race->myLevel) return;
  // Looked up again only when the live level changes.
  if (!(infoLevel == race->myLevel)) {
    infoLevel = race->myLevel;
    info = race->myLevel->GetComponent<LevelInfo>();
  }
  // Written once: hasTitle is not cleared when the live level changes.
  if (!hasTitle && info && levelTitle) {
    levelTitle->text = "LEVEL " + std::to_string(info->number) + "   " + info->name;
    hasTitle = true;
  }
  const RaceMonitor* monitor = RaceMonitor::_instance ? RaceMonitor::_instance.Get() : nullptr;
  const double seconds = monitor != nullptr ? monitor->raceSeconds() : 0.0;
  // Formatted only when the shown hundredth changes.
  const int timeMs = RaceTime::Milliseconds(seconds);
  // Rounds to the nearest hundredth: 65324 ms gives 6532 and 65325 ms gives 6533. A negative time
  // counts as 0, and shownCentis starts at -1 so that the first 0 is also written.
  if (const int centis = (std::max(timeMs, 0) + 5) / 10; centis != shownCentis) {
    shownCentis = centis;
    const std::string time = RaceTime::Text(timeMs);
    if (clock) clock->text = time;
    // Formatted, not joined: g++ 12 warns falsely (-Wrestrict) on short literals joined to strings.
    char line[48];
    std::snprintf(line, sizeof line, "TIME  %s", time.c_str());
    timeLine = line;
  }

  if (info && race->currentPlayerBike) {
    const float startX = 0.0f;
    const float finishX = info->finishX;
    const float x = race->currentPlayerBike->transform().position().x;
    // With the finish at 200 and the bike at 50 this is 0.25, or 100 units of a 400-unit bar. The
    // divisor is at least 1, which rules out a division by zero, and the clamp holds the bar at
    // its ends when the bike is behind the start or past the finish.
    const float done = std::clamp((x - startX) / std::max(finishX - startX, 1.0f), 0.0f, 1.0f);
    if (progressFill) progressFill->size.x = progressWidth * done;
    if (progressMarker) progressMarker->SetAnchoredPosition({progressWidth * done, 0.0f});
  }

  if (completeTime && completeTime->gameObject().activeInHierarchy()) {
    if (completeTime->text != timeLine) completeTime->text = timeLine;
    if (completeCoins) {
      // Level n has its coins at element n - 1; a level beyond the list shows +0.
      const std::size_t index = static_cast<std::size_t>(std::max(race->levelNumber - 1, 0));
      const int coins = index < race->levelReward.size() ? race->levelReward[index] : 0;
      char line[24];
      std::snprintf(line, sizeof line, "+%d", coins);
      if (completeCoins->text != line) completeCoins->text = line;
    }
  }
  if (failedTime && failedTime->gameObject().activeInHierarchy() && failedTime->text != timeLine) {
    failedTime->text = timeLine;
  }
}

}  // namespace game
