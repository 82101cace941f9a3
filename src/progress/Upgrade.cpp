/*
 * Runs the garage page: stepping through the bikes, showing the price or the select button, and
 * selling a bike for coins. A step press starts the slide and schedules two delayed calls, one
 * that brings the displays back and one that changes bikeIndex and refreshes price and buttons
 * through CheckBuyBtn. Ownership is a string with one character per bike, '1' meaning owned. That
 * string and totalCoins are copies of stored values, reloaded when the page needs them, and
 * BuyClick decides from these copies before it writes to the store.
 */
#include "progress/Upgrade.h"

#include <string>

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/SceneSounds.h"
#include "menus/PageHandler.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/iTween.h"
#include "platform/ui/Button.h"
#include "progress/CoinWallet.h"
#include "progress/GameEnum.h"
#include "uimotion/Shake.h"

namespace game {

using platform::Log;

namespace {

void SetActiveIfSet(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void PlayClick() {
  if (auto sounds = AudioClipManager::Instance()) sounds->Play(1);
}

}  // namespace

// Passes the number of displays, so myCars must be filled before this runs.
void Upgrade::LoadOwned() { vehiclePurchasedStr = CoinWallet::OwnedBikes(static_cast<int>(myCars.size())); }

// An index outside the string reads as not owned, so callers may ask about a slot that does not
// exist.
bool Upgrade::isOwned(int index) const {
  return index >= 0 && index < static_cast<int>(vehiclePurchasedStr.size()) &&
         vehiclePurchasedStr[static_cast<std::size_t>(index)] == '1';
}

void Upgrade::Start() {
  _instance = this;
  SetActiveIfSet(previousBtn, false);
  Log::Info("garage: started");
  LoadOwned();
}

void Upgrade::OnEnable() {
  Log::Info("page: garage");
  // The wallet and the buttons need the copies before Start on the first showing.
  _instance = this;
  if (vehiclePurchasedStr.empty()) LoadOwned();
  UpdateCoinText();
  if (PageHandler::_instance) PageHandler::_instance->pageType = PageHandler::pageTypeEnum::upgrade;
  // With five bikes this compares against "11111": once every bike is owned there is nothing left
  // to buy, whichever one is on show.
  if (CoinWallet::OwnedBikes(static_cast<int>(myCars.size())) == std::string(myCars.size(), '1')) {
    SetActiveIfSet(buyBtn, false);
  }
  if (AdScript::_instance) AdScript::_instance->RunActions(AdScript::myPage::upgrade, 1);
}

// BuyClick checks the price against totalCoins, so this refresh also decides what can be bought,
// not just what the label says.
void Upgrade::UpdateCoinText() {
  totalCoins = CoinWallet::Balance();
  if (totalCoinsText) totalCoinsText->text = std::to_string(totalCoins);
}

// Changes only whether the buttons take presses; whether they are visible is left to the stepping
// methods.
void Upgrade::SetSteppingInteractable(bool interactable) {
  for (auto* button : {&nextBtn, &previousBtn}) {
    if (!*button) continue;
    if (auto b = (*button)->GetComponent<platform::Button>()) b->interactable = interactable;
  }
}

void Upgrade::NextClick() {
  PlayClick();
  BikeTweenGo();
  SetActiveIfSet(previousBtn, true);
  // bikeIndex stays as it is until the delay ends. By then the 0.2 s slide out is over, so the
  // swap happens with the displays at the far end.
  Invoke("ChangeNextCar", &Upgrade::ChangeNextCar, kSwapDelayS);
}

void Upgrade::PreviousClick() {
  PlayClick();
  BikeTweenGo();
  SetActiveIfSet(nextBtn, true);
  Invoke("ChangePreviousCar", &Upgrade::ChangePreviousCar, kSwapDelayS);
}

// Both stepping buttons stay locked until BikeTweenComeBackNxt runs, so a second press cannot
// queue another swap during the slide.
void Upgrade::BikeTweenGo() {
  if (bikesParent) {
    platform::TweenArgs out;
    out.x = kSlideOutX;
    out.duration = kSlideS;
    out.easeType = platform::EaseType::linear;
    platform::iTween::MoveTo(*bikesParent, out);
  }
  Invoke("BikeTweenComeBackNxt", &Upgrade::BikeTweenComeBackNxt, kSwapDelayS);
  SetSteppingInteractable(false);
}

void Upgrade::BikeTweenComeBackNxt() {
  if (bikesParent) {
    platform::TweenArgs back;
    back.x = 0.0f;
    back.duration = kSlideS;
    back.easeType = platform::EaseType::linear;
    platform::iTween::MoveTo(*bikesParent, back);
  }
  // Outside the bikesParent check on purpose of the lock: BikeTweenGo locks the buttons even
  // without a parent to slide, so they must be released here in that case too.
  SetSteppingInteractable(true);
}

// With five bikes last is 4: a step from 3 shows bike 4, hides bike 3 and hides the next button.
// At the last bike, or with an empty list (last is -1), nothing changes.
void Upgrade::ChangeNextCar() {
  const int last = static_cast<int>(myCars.size()) - 1;
  if (bikeIndex >= last) return;
  bikeIndex += 1;
  SetActiveIfSet(previousBtn, true);
  SetActiveIfSet(myCars[static_cast<std::size_t>(bikeIndex)], true);
  SetActiveIfSet(myCars[static_cast<std::size_t>(bikeIndex - 1)], false);
  if (bikeIndex == last) SetActiveIfSet(nextBtn, false);
  CheckBuyBtn();
}

void Upgrade::ChangePreviousCar() {
  // The upper check keeps bikeIndex + 1 below inside the list after the decrement.
  if (bikeIndex <= 0 || bikeIndex >= static_cast<int>(myCars.size())) return;
  bikeIndex -= 1;
  SetActiveIfSet(nextBtn, true);
  SetActiveIfSet(myCars[static_cast<std::size_t>(bikeIndex)], true);
  SetActiveIfSet(myCars[static_cast<std::size_t>(bikeIndex + 1)], false);
  if (bikeIndex == 0) SetActiveIfSet(previousBtn, false);
  CheckBuyBtn();
}

// Must run after each change of bikeIndex, because BuyClick charges the vehicleCost stored here. A
// bike without a price shows 0, yet BuyClick checks for the price itself and does not give it
// away.
void Upgrade::CheckBuyBtn() {
  const bool hasPrice = bikeIndex >= 0 && bikeIndex < static_cast<int>(vehicleCostArray.size());
  if (!hasPrice) Log::Error("garage: no price for bike " + std::to_string(bikeIndex) + "; it cannot be sold");
  vehicleCost = hasPrice ? vehicleCostArray[static_cast<std::size_t>(bikeIndex)] : 0;
  if (priceText) priceText->text = std::to_string(vehicleCost);
  CarUnlockCheck(bikeIndex);
}

// Shows either select or buy, never both, and returns whether the bike is owned.
bool Upgrade::CarUnlockCheck(int _index) {  // NOLINT(readability-identifier-naming): the design's name
  if (isOwned(_index)) {
    SetActiveIfSet(selectBtn, true);
    SetActiveIfSet(buyBtn, false);
    Log::Info("garage: bike " + std::to_string(_index) + " owned");
    return true;
  }
  SetActiveIfSet(selectBtn, false);
  SetActiveIfSet(buyBtn, true);
  return false;
}

void Upgrade::BuyClick(int _index) {  // NOLINT(readability-identifier-naming): the design's name
  const bool hasPrice = _index >= 0 && _index < static_cast<int>(vehicleCostArray.size());
  if (_index >= 0 && _index < static_cast<int>(vehiclePurchasedStr.size()) && !isOwned(_index) && hasPrice &&
      totalCoins >= vehicleCost) {
    auto& store = platform::PreferenceStore::Current();
    // The change is made on a copy and stored; LoadOwned then refreshes the member through the
    // wallet, so the buttons follow what the wallet reports.
    std::string owned = vehiclePurchasedStr;
    owned[static_cast<std::size_t>(_index)] = '1';
    store.SetString(GameEnum::vehiclePurchased, owned);
    LoadOwned();
    totalCoins -= vehicleCost;
    store.SetInt(GameEnum::totalCoins, totalCoins);
    UpdateCoinText();
    CarUnlockCheck(_index);
    if (auto sounds = AudioClipManager::Instance()) sounds->Play(SceneSounds::kCoinSlot);
  } else if (_index >= 0 && !isOwned(_index) && hasPrice) {
    Log::Info("garage: bike " + std::to_string(_index) + " needs " + std::to_string(vehicleCost - totalCoins) +
              " more coins");
    if (buyBtn) Shake::Play(*buyBtn);
    if (priceTag) Shake::Play(*priceTag);
    if (auto sounds = AudioClipManager::Instance()) sounds->Play(SceneSounds::kRefusedSlot);
  }
  Log::Info("garage: owned bikes " + vehiclePurchasedStr);
}

void Upgrade::SelectClick() {
  PlayClick();
  if (PageHandler::_instance) PageHandler::_instance->Open_LevelSelection();
}

}  // namespace game
