#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

// The garage page of the menu scene: one bike display per bike (myCars, garage order) under
// bikesParent, of which only the bike on show is active; next and previous slide the displays out
// to world x = -5 and back (0.2 s each way) and swap the bike 0.5 s (game time) after the press.
// Buy sells the bike on show when the garage's copy of the balance covers its price; select goes
// on to level selection. A buy the coins do not cover is refused where the player sees it: the
// button and the price tag shake and a short low sound plays. The race reads bikeIndex through _instance after the menu
// scene is gone.
class Upgrade : public platform::Component {
 public:
  inline static platform::Ref<Upgrade> _instance;

  std::vector<platform::Ref<platform::GameObject>> myCars;
  int bikeIndex = 0;  // 0-based garage slot of the bike on show
  platform::Ref<platform::GameObject> nextBtn;
  platform::Ref<platform::GameObject> previousBtn;
  platform::Ref<platform::GameObject> selectBtn;
  platform::Ref<platform::GameObject> buyBtn;
  platform::Ref<platform::Text> priceText;
  int vehicleCost = 0;
  std::vector<int> vehicleCostArray;
  platform::Ref<platform::Text> totalCoinsText;
  int totalCoins = 0;
  platform::Ref<platform::GameObject> bikesParent;
  // Shaken with the buy button when the coins do not cover the price (its note says how many more).
  platform::Ref<platform::GameObject> priceTag;

  void NextClick();
  void PreviousClick();
  void BuyClick(int _index);  // NOLINT(readability-identifier-naming): the design's name
  void SelectClick();
  bool CarUnlockCheck(int _index);  // NOLINT(readability-identifier-naming): the design's name
  void CheckBuyBtn();
  void ChangeNextCar();
  void ChangePreviousCar();
  void BikeTweenGo();
  void BikeTweenComeBackNxt();
  void UpdateCoinText();

  const std::string& ownedBikes() const { return vehiclePurchasedStr; }
  bool isOwned(int index) const;

  static constexpr float kSlideOutX = -5.0f;
  static constexpr float kSlideS = 0.2f;
  static constexpr double kSwapDelayS = 0.5;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void SetSteppingInteractable(bool interactable);
  void LoadOwned();

  std::string vehiclePurchasedStr;
};

}  // namespace game
