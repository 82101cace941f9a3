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

// The same on real time, for pages shown while game time stands still.
void GrowOnRealTime(GameObject& host, Objects objects, float firstS, float stepS, float timeS) {
  auto grow = ScaleUI::AddTo(host, std::move(objects));
  grow->time = timeS;
  grow->buttonQueDelay = stepS;
  grow->delay = firstS / stepS;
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

}  // namespace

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
