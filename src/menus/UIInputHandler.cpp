/*
 * Answers a press of a named button with a click sound, a short squeeze and a delayed action.
 * StringName starts the first two and schedules Dispatch, which finds the name in the kRows table,
 * writes the row's log line, checks that the object the action works on exists, and runs the
 * action. The scheduled calls carry their own copies of name and button, so they depend on nothing
 * a later press overwrites.
 */
#include "menus/UIInputHandler.h"

#include <iterator>

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/SceneSounds.h"
#include "menus/DispatchNames.h"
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

void UIInputHandler::StringName(const std::string& name) {
  buttonName = name;
  // Each press carries its own name: a second press before this one acts must not take it over.
  Invoke("ButtonClick", kActionDelayS, [name] { Dispatch(name); });
  // The button to animate is the event system's current selection. With no event system, no
  // selection or a selected object without a Button component it is null: nothing squeezes, but
  // the sound and the action still follow.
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
  // The copy in the lambda is needed because a second press may have replaced buttonObject by
  // then. At normal game speed the 0.05 s squeeze has ended when the release comes after 0.1 s.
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

namespace {

// What an action needs up, named in the warning when it is not.
struct Needs {
  // Read only for the warning when isUp returns false, so kNothing, whose isUp is always true, can
  // leave it null.
  const char* what;
  bool (*isUp)();
};
constexpr Needs kPageController{"page controller", [] { return static_cast<bool>(PageHandler::_instance); }};
constexpr Needs kGarage{"garage", [] { return static_cast<bool>(Upgrade::_instance); }};
constexpr Needs kSettingsPage{"settings page", [] { return static_cast<bool>(SettingsHCT::_instance); }};
constexpr Needs kOrchestrator{"advertising orchestrator", [] { return static_cast<bool>(AdScript::_instance); }};
constexpr Needs kNothing{nullptr, [] { return true; }};

// The actions use an _instance without testing it, so needs must name the same object as the
// action; Dispatch tests it first.
struct Row {
  DispatchName name;
  const char* logLine;  // written first; nullptr: none
  Needs needs;
  void (*action)();  // nullptr: no action yet
};

// One row per dispatched name (DispatchNames.h).
constexpr Row kRows[] = {
    {dispatch::kPlay, "buttons: Play", kPageController, [] { PageHandler::_instance->Open_Upgrade(); }},
    {dispatch::kBack, "buttons: Back", kPageController, [] { PageHandler::_instance->Open_Menu(); }},
    {dispatch::kBackBtn, "buttons: BackBtn", kPageController, [] { PageHandler::_instance->Open_Upgrade(); }},
    {dispatch::kSettingsOpen, nullptr, kPageController, [] { PageHandler::_instance->Open_Settings(); }},
    {dispatch::kSettingsClose, "buttons: SettingsClose", kPageController,
     [] { PageHandler::_instance->Close_Settings(); }},
    {dispatch::kCarSelect, nullptr, kPageController, [] { PageHandler::_instance->Open_LevelSelection(); }},
    {dispatch::kNextCar, nullptr, kGarage, [] { Upgrade::_instance->NextClick(); }},
    {dispatch::kPreviousCar, "buttons: PreviousCar", kGarage, [] { Upgrade::_instance->PreviousClick(); }},
    {dispatch::kCarBuy, nullptr, kGarage, [] { Upgrade::_instance->BuyClick(Upgrade::_instance->bikeIndex); }},
    {dispatch::kSound, "buttons: Sound", kSettingsPage, [] { SettingsHCT::_instance->CheckSound(); }},
    {dispatch::kRate, "buttons: Rate", kOrchestrator, [] { AdScript::_instance->RateApp(); }},
    {dispatch::kMoreGames, nullptr, kOrchestrator, [] { AdScript::_instance->ShowMoreGames(); }},
    // The gift panel slides in each time the orchestrator switches it on.
    {dispatch::kFreeGift, "buttons: FreeGift", kOrchestrator, [] { AdScript::_instance->ShowFreeGiftPopUp(); }},
    {dispatch::kHome, "buttons: Home", kNothing, RaceFlow::GoToMenu},
    {dispatch::kAchievement, "buttons: Achievement has no action yet", kNothing, nullptr},
    {dispatch::kShare, "buttons: Share has no action yet", kNothing, nullptr},
    {dispatch::kLeaderBoard, "buttons: LeaderBoard has no action yet", kNothing, nullptr},
    {dispatch::kWatchVideo200, "buttons: WatchVideo200 has no action yet", kNothing, nullptr},
    {dispatch::kPromoCode, "buttons: PromoCode has no action yet", kNothing, nullptr},
    {dispatch::kLevelFail, "buttons: LevelFail has no action yet", kNothing, nullptr},
    {dispatch::kGShare, "buttons: GShare has no action yet", kNothing, nullptr},
    {dispatch::kLevelComplete, "buttons: LevelComplete has no action yet", kNothing, nullptr},
};

// The match is exact, case included. The result points into the constant table and stays valid;
// null means an unknown name.
const Row* RowOf(const std::string& name) {
  for (const Row& row : kRows) {
    if (name == row.name.text) return &row;
  }
  return nullptr;
}

}  // namespace

void UIInputHandler::Dispatch(const std::string& name) {
  const Row* row = RowOf(name);
  if (row == nullptr) return;
  // Written before the checks, so a press is logged even when its page is missing. For a row
  // without an action this is the only effect.
  if (row->logLine != nullptr) Log::Info(row->logLine);
  if (row->action == nullptr) return;
  if (!row->needs.isUp()) {
    Log::Warning("buttons: " + name + " pressed but there is no " + row->needs.what);
    return;
  }
  row->action();
}

// Counts all matches where RowOf stops at the first, so a name entered twice gives 2 and an
// unknown one 0.
int UIInputHandler::RowsFor(const std::string& name) {
  int count = 0;
  for (const Row& row : kRows) count += name == row.name.text ? 1 : 0;
  return count;
}

// If each name in kAll has one row and this count equals the length of kAll, the table has no
// stray rows.
int UIInputHandler::RowCount() { return static_cast<int>(std::size(kRows)); }

}  // namespace game
