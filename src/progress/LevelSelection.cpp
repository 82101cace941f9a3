/*
 * Shows the level cards according to the saved unlock count and turns a press into a scene load or
 * a refusal. The lists levels, names and bestTimes run in parallel, entry i belonging to level i +
 * 1, and CheckLevelImages brings all three up to date on each activation. SelectLevel reads the
 * count again instead of relying on what the cards show. An accepted press goes through the
 * loading page and a delayed call to the "InGame" scene.
 */
#include "progress/LevelSelection.h"

#include <algorithm>
#include <string>

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/SceneSounds.h"
#include "ghosts/BestTimes.h"
#include "menus/PageHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/iTween.h"
#include "progress/CoinWallet.h"
#include "race/RaceTime.h"
#include "uimotion/Shake.h"

namespace game {

using platform::Log;

void LevelSelection::OnEnable() {
  Log::Info("page: levels");
  // Start has not run yet on the first showing; the wallet needs the page as soon as it is up.
  _instance = this;
  if (PageHandler::_instance) PageHandler::_instance->pageType = PageHandler::pageTypeEnum::levelselection;
  CheckLevelImages();
  UpdateCoinText();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i]) continue;
    platform::TweenArgs grow;
    grow.x = 0.0f;
    grow.y = 0.0f;
    grow.duration = 0.5f;
    // The cards start a tenth of a second apart: the first after 0.01 s, the second after 0.11 s,
    // the sixth after 0.51 s.
    grow.delay = (static_cast<float>(i) + 0.1f) * 0.1f;
    grow.easeType = platform::EaseType::easeOutBack;
    platform::iTween::ScaleFrom(levels[i]->gameObject(), grow);
  }
  if (AdScript::_instance) AdScript::_instance->RunActions(AdScript::myPage::levelSelection, 1);
}

void LevelSelection::CheckLevelImages() {
  for (auto& level : levels) {
    // Every lock, the card's second child, is shown before the open ones are hidden, so the result
    // depends on the count alone and not on an earlier showing.
    if (platform::GameObject* lock = level ? level->gameObject().Child(1) : nullptr) lock->SetActive(true);
  }
  // LevelUnlocked is at least 1, so the cast cannot wrap. The count may exceed the number of
  // cards, which is why the loop below checks both limits.
  const std::size_t unlocked = static_cast<std::size_t>(CoinWallet::LevelUnlocked());
  for (std::size_t i = 0; i < unlocked && i < levels.size(); ++i) {
    if (platform::GameObject* lock = levels[i] ? levels[i]->gameObject().Child(1) : nullptr) lock->SetActive(false);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i]) names[i]->color = i < unlocked ? openNameColor : lockedNameColor;
  }
  for (std::size_t i = 0; i < bestTimes.size(); ++i) {
    if (!bestTimes[i]) continue;
    const std::optional<int> best =
        i < unlocked ? BestTimes::BestOfLevel(static_cast<int>(i) + 1, bikeCount) : std::nullopt;
    bestTimes[i]->text = best ? "BEST " + RaceTime::Text(*best) : "";
  }
}

void LevelSelection::AllImagesScaleOne() {
  for (auto& level : levels) {
    if (level) level->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

void LevelSelection::UpdateCoinText() {
  if (totalCoinText) totalCoinText->text = std::to_string(CoinWallet::Balance());
}

std::string LevelSelection::LockedText(int levelUnlocked) {
  // The newest unlocked level is the one to win, not the one pressed: with 3 unlocked, pressing
  // level 5 says "WIN LEVEL 3 FIRST".
  return "WIN LEVEL " + std::to_string(std::max(levelUnlocked, 1)) + " FIRST";
}

void LevelSelection::SelectLevel(int currentLevel) {
  levelNumber = currentLevel;
  const int unlocked = CoinWallet::LevelUnlocked();
  // With 3 unlocked, levels 1 to 3 pass and level 4 is refused.
  if (unlocked < currentLevel) {
    Log::Info("levels: level " + std::to_string(currentLevel) + " is locked");
    if (auto sounds = AudioClipManager::Instance()) sounds->Play(SceneSounds::kRefusedSlot);
    const std::size_t index = static_cast<std::size_t>(std::max(currentLevel - 1, 0));
    // The size check covers a level number that has no card; the sound and message still come.
    if (index < levels.size() && levels[index]) Shake::Play(levels[index]->gameObject());
    if (refusalText) refusalText->text = LockedText(unlocked);
    if (refusal) refusal->SetActive(true);
    // A second refusal restarts the message's time; otherwise the first timer would hide it early.
    CancelInvoke("HideRefusal");
    Invoke("HideRefusal", &LevelSelection::HideRefusal, kRefusalS);
    return;
  }
  if (auto sounds = AudioClipManager::Instance()) sounds->Play(1);
  // Takes down a message still showing from an earlier refusal before the loading page appears.
  HideRefusal();
  Log::Info("levels: level " + std::to_string(currentLevel) + " chosen");
  if (loadingPage) loadingPage->SetActive(true);
  LoadIngame();
}

void LevelSelection::HideRefusal() {
  if (refusal) refusal->SetActive(false);
}

// The scene load waits one second, during which the loading page set active by SelectLevel is up.
void LevelSelection::LoadIngame() { Invoke("GoToInGame", &LevelSelection::GoToInGame, 1.0); }

void LevelSelection::GoToInGame() { engine().LoadScene("InGame"); }

}  // namespace game
