/*
 * Refreshes the race display every frame by polling the race controller, the level's LevelInfo and
 * RaceMonitor; nothing calls in to report a change. The clock step also builds timeLine, which the
 * result pages further down copy, so it has to come before them. UI references are checked one by
 * one, so a scene may leave some out.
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

namespace game {

std::string RaceHud::ClockText(double seconds) {
  // Rounds down to whole tenths, and negative time counts as 0. For 65.38 s this gives 653: 653 /
  // 600 is 1 minute, 65 % 60 is 5 seconds, 653 % 10 is 3, so "1:05.3".
  const int tenths = static_cast<int>(std::floor(std::max(seconds, 0.0) * 10.0));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return text;
}

void RaceHud::Update() {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr || !race->myLevel) return;
  // Looked up again only when the live level changes.
  if (!(infoLevel == race->myLevel)) {
    infoLevel = race->myLevel;
    info = race->myLevel->GetComponent<LevelInfo>();
  }
  // Waits until both the level's info and the text object exist, then writes the title once.
  if (!hasTitle && info && levelTitle) {
    levelTitle->text = "LEVEL " + std::to_string(info->number) + "   " + info->name;
    hasTitle = true;
  }
  const RaceMonitor* monitor = RaceMonitor::_instance ? RaceMonitor::_instance.Get() : nullptr;
  const double seconds = monitor != nullptr ? monitor->raceSeconds() : 0.0;
  // Formatted only when the shown tenth changes.
  const int tenths = static_cast<int>(std::floor(std::max(seconds, 0.0) * 10.0));
  // shownTenths starts at -1, which no clamped time can equal, so the first pass writes 0:00.0 and
  // fills timeLine.
  if (tenths != shownTenths) {
    shownTenths = tenths;
    const std::string time = ClockText(seconds);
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
    // With finishX 200 and the bike at x 50, done is 0.25 and a 400-unit bar fills to 100. The
    // minimum length of 1 avoids dividing by zero when finishX is 0, and the clamp holds the bar
    // still behind the start and past the finish.
    const float done = std::clamp((x - startX) / std::max(finishX - startX, 1.0f), 0.0f, 1.0f);
    if (progressFill) progressFill->size.x = progressWidth * done;
    if (progressMarker) progressMarker->SetAnchoredPosition({progressWidth * done, 0.0f});
  }

  if (completeTime && completeTime->gameObject().activeInHierarchy()) {
    if (completeTime->text != timeLine) completeTime->text = timeLine;
    if (completeCoins) {
      // Level numbers start at 1 and rewards at index 0; a level beyond the end of the list shows
      // +0.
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
