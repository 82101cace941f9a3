#include "scenes/HudMotion.h"

#include <string>
#include <vector>

#include "content/ui/UiKit.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/storage/Settings.h"
#include "scenery/FPSHUD.h"
#include "uimotion/ButtonAnimation.h"
#include "uimotion/CrossFade.h"
#include "uimotion/MoveMe.h"
#include "uimotion/MoveUI.h"
#include "uimotion/PingPong.h"
#include "uimotion/ScaleMe.h"
#include "uimotion/ScaleUI.h"
#include "uimotion/UIResolutionSet.h"

namespace game {
namespace {

using platform::EaseType;
using platform::GameObject;
using platform::Ref;

Ref<GameObject> Find(GameObject& root, const std::string& path) {
  GameObject* found = root.FindChild(path);
  if (found == nullptr) platform::Log::Warning("HUD: no '" + path + "' to animate");
  return Ref<GameObject>(found);
}

void Press(GameObject& root, const std::string& path) {
  if (Ref<GameObject> button = Find(root, path)) ButtonAnimation::AddTo(*button);
}

// A result page: the card drops in from above, its buttons grow in once it has landed.
void ResultPage(GameObject& root, const std::string& page, const std::vector<std::string>& buttons) {
  Ref<GameObject> dim = Find(root, page);
  Ref<GameObject> card = Find(root, page + "/Card");
  if (!dim || !card) return;
  MoveMe::SlideInY(*dim, {card}, 900, 0.6f, EaseType::easeOutBack);
  std::vector<Ref<GameObject>> grown;
  for (const std::string& name : buttons) {
    if (Ref<GameObject> button = Find(root, page + "/Card/" + name)) grown.push_back(button);
  }
  ScaleMe::AddTo(*card, grown, 0.8f);
  for (const std::string& name : buttons) Press(root, page + "/Card/" + name);
}

}  // namespace

void HudMotion::Place(GameObject& root) {
  if (Ref<GameObject> bar = Find(root, "TopBar")) {
    MoveUI::AddTo(*bar, {.top = {Find(root, "TopBar/LevelPanel"), Find(root, "TopBar/ClockPanel"),
                                 Find(root, "TopBar/Progress")}});
  }

  if (Ref<GameObject> skip = Find(root, "SkipBtn")) {
    MoveMe::SlideInY(*skip, {skip}, 200, 0.5f, EaseType::easeOutBack);
    ButtonAnimation::AddTo(*skip);
  }

  // Each number of the countdown lands on the top of a pulse: one pulse a second.
  if (Ref<GameObject> count = Find(root, "RaceCountDownPopup/RaceCountDownTxt")) PingPong::AddTo(*count, 1.25f, 0.5f);
  if (Ref<GameObject> ready = Find(root, "RaceCountDownPopup/RaceCountDownTxt/GetReady")) {
    CrossFade::AddTo(*ready, true, 0.0f);
  }

  // The help card is a pause of its own: its button grows on real time.
  if (Ref<GameObject> help = Find(root, "HelpImg")) {
    MoveUI::AddTo(*help, {.bottom = {Find(root, "HelpImg/Card")}});
    if (Ref<GameObject> card = Find(root, "HelpImg/Card")) {
      auto grow = ScaleUI::AddTo(*card, {Find(root, "HelpImg/Card/ContinueBtn")});
      grow->delay = 7.0f;  // 1.4 s: once the card has come up
    }
    Press(root, "HelpImg/Card/ContinueBtn");
  }

  ResultPage(root, "LevelCompletePage", {"RetryBtn", "HomeBtn", "NextBtn"});
  if (Ref<GameObject> coin = Find(root, "LevelCompletePage/Card/Coin")) PingPong::AddTo(*coin, 1.15f, 0.4f, 1.2f);
  if (Ref<GameObject> coins = Find(root, "LevelCompletePage/Card/Coins")) CrossFade::AddTo(*coins, false, 0.6f);
  ResultPage(root, "LevelFailedPage", {"RetryBtn", "HomeBtn"});

  // On a screen narrower than the design the title panel would run under the clock: it scales
  // with the ratio. The camera only measures the screen; it draws nothing.
  if (Ref<GameObject> title = Find(root, "TopBar/LevelPanel")) {
    Ref<GameObject> fit = UiKit::Object("UIResolution", &root);
    auto camera = fit->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->cullingMask = 0;
    camera->SetEnabled(false);
    auto screenFit = fit->AddComponent<UIResolutionSet>();
    screenFit->UICamera = camera;
    screenFit->DefaultRes = {1280.0f, 720.0f};
    screenFit->UIObjects.push_back({.MainObject = title,
                                    .transformPropery = TransformProperty::SCALE,
                                    .direction = Direction::XY,
                                    .Multiply = 0.0f});
  }
}

Ref<GameObject> HudMotion::BuildFrameCounter(GameObject& root) {
  Ref<platform::Image> back =
      UiKit::Panel("FrameCounter", &root, {.anchor = ui::kTopLeft, .offset = {24.0f, -98.0f}, .size = {150.0f, 44.0f}},
                   {.top = ui::Hex(0xFFF8EC, 0.85f), .cornerRadius = 12.0f, .isRaycastTarget = false});
  Ref<platform::Text> label =
      UiKit::Label("FPS", &back->gameObject(), "", {.size = {140.0f, 40.0f}}, {.fontSize = 26.0f});
  label->gameObject().AddComponent<FPSHUD>();
  root.AddComponent<FrameCounterToggle>()->counter = Ref<GameObject>(&back->gameObject());
  back->gameObject().SetActive(platform::Settings::Current().GetInt("debug.fpsCounter", 0) != 0);
  return Ref<GameObject>(&back->gameObject());
}

}  // namespace game
