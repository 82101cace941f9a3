#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// The level selection page of the menu scene: one button per level (levels[i] is level i + 1, its
// child 1 the lock overlay), the coin label and the loading overlay. A level button calls
// SelectLevel; an unlocked level loads "InGame" 1 s (game time) later; a locked one shakes its
// card, plays a short low sound and says which level to win first. An unlocked level's card
// shows its best time over every bike (BestTimes). The race reads levelNumber
// through _instance after the menu scene is gone (the Ref keeps the page readable).
class LevelSelection : public platform::Component {
 public:
  inline static platform::Ref<LevelSelection> _instance;

  int levelNumber = 1;  // 1-based level last chosen, locked or not
  std::vector<platform::Ref<platform::Image>> levels;
  std::vector<platform::Ref<platform::Text>> bestTimes;  // bestTimes[i]: level i + 1's best (any bike)
  int bikeCount = 5;                                     // the garage's bikes, for the best times
  // names[i]: level i + 1's name, drawn in lockedNameColor over the dark lock overlay.
  std::vector<platform::Ref<platform::Text>> names;
  platform::Color openNameColor{};
  platform::Color lockedNameColor{};
  platform::Ref<platform::Text> totalCoinText;
  platform::Ref<platform::GameObject> loadingPage;
  // Says why a locked card did not open ("WIN LEVEL 3 FIRST") for kRefusalS, over the page.
  platform::Ref<platform::GameObject> refusal;
  platform::Ref<platform::Text> refusalText;
  static constexpr double kRefusalS = 2.0;

  void SelectLevel(int currentLevel);
  void LoadIngame();
  void GoToInGame();
  void CheckLevelImages();
  void AllImagesScaleOne();
  void UpdateCoinText();
  void HideRefusal();
  // What a locked level's card says when pressed: the newest open level, the one to win next.
  static std::string LockedText(int levelUnlocked);

 protected:
  void Start() override { _instance = this; }
  void OnEnable() override;
};

}  // namespace game
