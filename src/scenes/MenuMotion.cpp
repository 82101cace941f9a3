#include "scenes/MenuMotion.h"

#include <string>
#include <vector>

#include "content/ui/UiKit.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "uimotion/ButtonAnimation.h"
#include "uimotion/CrossFade.h"
#include "uimotion/MoveMe.h"
#include "uimotion/PingPong.h"
#include "uimotion/ScaleMe.h"
#include "uimotion/ScaleUI.h"
#include "uimotion/UIResolutionSet.h"

namespace game {
namespace {

using platform::EaseType;
using platform::GameObject;
using platform::Ref;
using Objects = std::vector<Ref<GameObject>>;

// The corners sit 32 units in from the top edge: from 240 above it they start out of sight.
constexpr int kAboveTopY = 240;
constexpr int kBelowBottomY = -320;
constexpr int kLeftOfScreenX = -320;
constexpr int kTitleFromY = 560;

Ref<GameObject> Find(GameObject& root, const std::string& path) {
  GameObject* found = root.FindChild(path);
  if (found == nullptr) platform::Log::Warning("menu: no '" + root.name() + "/" + path + "' to animate");
  return Ref<GameObject>(found);
}

Objects FindAll(GameObject& root, const std::vector<std::string>& paths) {
  Objects found;
  for (const std::string& path : paths) {
    if (Ref<GameObject> object = Find(root, path)) found.push_back(object);
  }
  return found;
}

void Press(GameObject& root, const std::vector<std::string>& paths) {
  for (const Ref<GameObject>& button : FindAll(root, paths)) ButtonAnimation::AddTo(*button);
}

// Grows the objects in turn: the first after firstS, the next stepS later, each over timeS.
void Grow(GameObject& host, Objects objects, float firstS, float stepS, float timeS) {
  auto grow = ScaleMe::AddTo(host, std::move(objects));
  grow->time = timeS;
  grow->buttonQueDelay = stepS;
  grow->delay = firstS / stepS;
}

// The same on real time, for pages shown while game time stands still.
void GrowOnRealTime(GameObject& host, Objects objects, float firstS, float stepS, float timeS) {
  auto grow = ScaleUI::AddTo(host, std::move(objects));
  grow->time = timeS;
  grow->buttonQueDelay = stepS;
  grow->delay = firstS / stepS;
}

// The back (or settings) button and the coin balance drop from above the top edge, 0.2 s apart;
// the page's title fades in between them.
void TopCorners(GameObject& page, const std::string& corner) {
  MoveMe::SlideInY(page, FindAll(page, {corner, "CoinBalance"}), kAboveTopY, 0.3f, EaseType::easeOutCubic);
  if (Ref<GameObject> title = Find(page, "Title")) CrossFade::AddTo(*title, false, 0.1f)->duration = 0.3f;
}

// A popup's card pops up (unless the popup grows by itself), then its buttons grow in turn, all
// on real time.
void Popup(GameObject& canvas, const std::string& page, const std::vector<std::string>& buttons,
           bool growsItself = false) {
  Ref<GameObject> root = Find(canvas, page);
  Ref<GameObject> card = Find(canvas, page + "/Card");
  if (!root || !card) return;
  if (!growsItself) GrowOnRealTime(*root, {card}, 0.0f, 0.1f, 0.3f);
  GrowOnRealTime(*card, FindAll(*card, buttons), 0.15f, 0.06f, 0.3f);
  Press(*card, buttons);
}

void MainMenu(GameObject& page) {
  MoveMe::SlideInY(page, FindAll(page, {"Title"}), kTitleFromY, 0.45f, EaseType::easeOutBack);
  if (Ref<GameObject> tagline = Find(page, "Tagline")) CrossFade::AddTo(*tagline, false, 0.4f)->duration = 0.3f;
  // No title here: the gear takes the back button's corner.
  MoveMe::SlideInY(page, FindAll(page, {"SettingsOpen", "CoinBalance"}), kAboveTopY, 0.3f, EaseType::easeOutCubic);
  const std::vector<std::string> buttons = {"Play", "MoreGames", "Rate", "FreeGift"};
  Grow(page, FindAll(page, buttons), 0.1f, 0.08f, 0.35f);
  // The icons' group rests at the page's origin: a horizontal MoveMe puts its first object back
  // there when the page hides.
  if (Ref<GameObject> icons = Find(page, "MoreGamesIcons")) {
    auto slide = page.AddComponent<MoveMe>();
    slide->tweenTypee = MoveMe::TweenType::movable;
    slide->axis = MoveMe::MoveAxis::X;
    slide->x = kLeftOfScreenX;
    slide->time = 0.4f;
    slide->easetype = EaseType::easeOutCubic;
    slide->button = {icons};
  }
  // The pulse is on the caption, so the button's own scale stays free for its entrance and its press.
  if (Ref<GameObject> play = Find(page, "Play")) {
    if (Ref<platform::Text> caption = play->GetComponentInChildren<platform::Text>()) {
      PingPong::AddTo(caption->gameObject(), 1.08f, 0.6f, MenuMotion::kLongestEntranceS);
    }
  }
  Press(page, {"SettingsOpen", "MoreGames", "Rate", "FreeGift", "Play", "MoreGamesIcons/MoreGamesIcon1",
               "MoreGamesIcons/MoreGamesIcon2"});

  // The title was set for a 16:9 screen: on 4:3 it would run from edge to edge, on 2:1 it would
  // look small. The camera it measures is the menu camera, tagged "MainCamera".
  if (Ref<GameObject> title = Find(page, "Title")) {
    Ref<GameObject> fit = UiKit::Object("ScreenFit", page.parent());
    auto screenFit = fit->AddComponent<UIResolutionSet>();
    screenFit->DefaultRes = {1280.0f, 720.0f};
    screenFit->UIObjects.push_back({.MainObject = title,
                                    .transformPropery = TransformProperty::SCALE,
                                    .direction = Direction::XY,
                                    .Multiply = 0.0f});
  }
}

void Garage(GameObject& page) {
  TopCorners(page, "Back");
  Grow(page, FindAll(page, {"PreviousCar", "NextCar"}), 0.25f, 0.05f, 0.35f);
  MoveMe::SlideInY(page, FindAll(page, {"BikeCard"}), kBelowBottomY, 0.4f, EaseType::easeOutCubic);
  // Buy and select share the primary place; the one hidden now grows when it is shown.
  Grow(page, FindAll(page, {"PriceTag", "CarSelect", "CarBuy"}), 0.1f, 0.1f, 0.35f);
  Press(page, {"Back", "PreviousCar", "NextCar", "CarBuy", "CarSelect"});
}

// The level cards grow in by the level selection's own rule, 0.1 s apart.
void LevelSelection(GameObject& page) {
  TopCorners(page, "BackBtn");
  Grow(page, FindAll(page, {"PlayLatest"}), 0.3f, 0.1f, 0.35f);
  std::vector<std::string> buttons = {"BackBtn", "PlayLatest"};
  for (int n = 1; page.FindChild("Level" + std::to_string(n)) != nullptr; ++n) {
    buttons.push_back("Level" + std::to_string(n));
  }
  Press(page, buttons);
}

void Settings(GameObject& page) {
  TopCorners(page, "SettingsClose");
  Grow(page, FindAll(page, {"Card", "GhostCard", "Controls", "Done"}), 0.1f, 0.1f, 0.35f);
  Press(page, {"SettingsClose", "Card/Sound", "GhostCard/Ghost", "Controls", "Done"});
}

}  // namespace

void MenuMotion::Place(GameObject& canvas) {
  if (Ref<GameObject> page = Find(canvas, "MenuPage")) MainMenu(*page);
  if (Ref<GameObject> page = Find(canvas, "UpgradePage")) Garage(*page);
  if (Ref<GameObject> page = Find(canvas, "LevelSelectionPage")) LevelSelection(*page);
  if (Ref<GameObject> page = Find(canvas, "SettingsPage")) Settings(*page);
}

void MenuMotion::PlaceOnPausePage(GameObject& page) {
  Ref<GameObject> card = Find(page, "Card");
  if (!card) return;
  GrowOnRealTime(page, {card}, 0.0f, 0.1f, 0.3f);
  const std::vector<std::string> buttons = {"ResumeBtn", "RestartBtn", "MenuBtn"};
  GrowOnRealTime(*card, FindAll(*card, buttons), 0.15f, 0.07f, 0.3f);
  Press(*card, buttons);
}

void MenuMotion::PlaceOnAdCanvas(GameObject& canvas) {
  if (Ref<GameObject> loading = Find(canvas, "LoadingPage")) {
    GrowOnRealTime(*loading, FindAll(*loading, {"CompanyLogo", "Title"}), 0.1f, 0.15f, 0.45f);
  }
  Popup(canvas, "MenuAd", {"MenuAdImage", "CloseBtn"});
  // The more-games popup springs up from nothing by itself each time it opens.
  Popup(canvas, "MoreGamesPopup", {"MoreGamesBtn1", "MoreGamesBtn2", "CloseBtn"}, true);
  Popup(canvas, "ExitPage", {"ExitAdImage", "RateUs", "MoreGames", "Yes", "No"});
}

}  // namespace game
