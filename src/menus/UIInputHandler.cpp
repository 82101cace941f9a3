#include "menus/UIInputHandler.h"

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/SceneSounds.h"
#include "menus/PageHandler.h"
#include "menus/SettingsHCT.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/iTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "progress/Upgrade.h"
#include "race/RaceFlow.h"

namespace game {

using platform::Log;

namespace {

PageHandler* Pages() { return PageHandler::_instance ? PageHandler::_instance.Get() : nullptr; }

}  // namespace

void UIInputHandler::StringName(const std::string& name) {
  buttonName = name;
  // Each press carries its own name: a second press before this one acts must not take it over.
  Invoke("ButtonClick", kActionDelayS, [name] { Dispatch(name); });
  platform::EventSystem* events = platform::EventSystem::current();
  platform::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  buttonObject = selected != nullptr && selected->GetComponent<platform::Button>() ? selected : nullptr;
  ButtonDownAnim(buttonObject);
  if (auto sounds = AudioClipManager::Instance()) sounds->Play(SceneSounds::kClickSlot);
}

void UIInputHandler::ButtonDownAnim(const platform::Ref<platform::GameObject>& button) {
  if (!button) return;
  platform::TweenArgs squeeze;
  squeeze.x = kSqueezeScale;
  squeeze.y = kSqueezeScale;
  squeeze.duration = kSqueezeS;
  squeeze.easeType = effectType;
  squeeze.ignoreTimeScale = true;
  platform::iTween::ScaleTo(*button, squeeze);
  Invoke("ButtonUpAnim", kReleaseDelayS, [this, button] { ButtonUpAnim(button); });
}

void UIInputHandler::ButtonUpAnim(const platform::Ref<platform::GameObject>& button) {
  if (!button) return;
  platform::TweenArgs release;
  release.x = 1.0f;
  release.y = 1.0f;
  release.duration = 0.0f;
  release.easeType = effectType;
  release.ignoreTimeScale = true;
  platform::iTween::ScaleTo(*button, release);
}

void UIInputHandler::Dispatch(const std::string& name) {
  auto skip = [&name](const char* what) { Log::Warning("buttons: " + name + " pressed but there is no " + what); };
  if (name == "Play") {
    Log::Info("buttons: Play");
    Pages() != nullptr ? Pages()->Open_Upgrade() : skip("page controller");
  } else if (name == "Back") {
    Log::Info("buttons: Back");
    Pages() != nullptr ? Pages()->Open_Menu() : skip("page controller");
  } else if (name == "BackBtn") {
    Log::Info("buttons: BackBtn");
    Pages() != nullptr ? Pages()->Open_Upgrade() : skip("page controller");
  } else if (name == "SettingsOpen") {
    Pages() != nullptr ? Pages()->Open_Settings() : skip("page controller");
  } else if (name == "SettingsClose") {
    Log::Info("buttons: SettingsClose");
    Pages() != nullptr ? Pages()->Close_Settings() : skip("page controller");
  } else if (name == "CarSelect") {
    Pages() != nullptr ? Pages()->Open_LevelSelection() : skip("page controller");
  } else if (name == "NextCar") {
    Upgrade::_instance ? Upgrade::_instance->NextClick() : skip("garage");
  } else if (name == "PreviousCar") {
    Log::Info("buttons: PreviousCar");
    Upgrade::_instance ? Upgrade::_instance->PreviousClick() : skip("garage");
  } else if (name == "CarBuy") {
    Upgrade::_instance ? Upgrade::_instance->BuyClick(Upgrade::_instance->bikeIndex) : skip("garage");
  } else if (name == "Sound") {
    Log::Info("buttons: Sound");
    SettingsHCT::_instance ? SettingsHCT::_instance->CheckSound() : skip("settings page");
  } else if (name == "Rate") {
    Log::Info("buttons: Rate");
    AdScript::_instance ? AdScript::_instance->RateApp() : skip("advertising orchestrator");
  } else if (name == "MoreGames") {
    AdScript::_instance ? AdScript::_instance->ShowMoreGames() : skip("advertising orchestrator");
  } else if (name == "FreeGift") {
    // The gift panel slides in each time the orchestrator switches it on.
    Log::Info("buttons: FreeGift");
    AdScript::_instance ? AdScript::_instance->ShowFreeGiftPopUp() : skip("advertising orchestrator");
  } else if (name == "Home") {
    Log::Info("buttons: Home");
    RaceFlow::GoToMenu();
  } else if (name == "Achievement" || name == "Share" || name == "LeaderBoard" || name == "WatchVideo200" ||
             name == "PromoCode" || name == "LevelFail" || name == "GShare" || name == "LevelComplete") {
    Log::Info("buttons: " + name + " has no action yet");
  }
}

}  // namespace game
