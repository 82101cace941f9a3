#pragma once

// The race's heads-up display: the level's title, the race clock and a bar showing how far the
// bike has come toward the finish; the result pages' time and coin lines when they open.

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class LevelInfo;

class RaceHud : public platform::Component {
 public:
  platform::Ref<platform::Text> levelTitle;
  platform::Ref<platform::Text> clock;
  platform::Ref<platform::UIElement> progressFill;  // stretched from the left by the progress
  platform::Ref<platform::UIElement> progressMarker;
  float progressWidth = 400.0f;  // canvas units of the full bar
  platform::Ref<platform::Text> completeTime;
  platform::Ref<platform::Text> completeCoins;
  platform::Ref<platform::Text> failedTime;

 protected:
  void Update() override;

 private:
  bool hasTitle = false;
  int shownCentis = -1;
  std::string timeLine;                           // "TIME  1:05.32" for the result pages
  platform::Ref<platform::GameObject> infoLevel;  // the level `info` was taken from
  platform::Ref<LevelInfo> info;
};

}  // namespace game
