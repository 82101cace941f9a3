#include "scenes/CountDownPanel.h"

#include "content/ui/UiKit.h"
#include "scenes/HudLooks.h"
#include "uimotion/CrossFade.h"
#include "uimotion/PingPong.h"

namespace game {

using hudlook::kCountDownShadow;
using platform::GameObject;
using platform::Ref;
using ui::Hex;

Ref<GameObject> CountDownPanel::Build(GameObject* root, Ref<platform::Text>& text) {
  // The popup itself draws nothing: the countdown's words show only while its label is active.
  Ref<GameObject> popup = UiKit::Object("RaceCountDownPopup", root);
  // High on the screen: the bike stands below the middle.
  text = UiKit::Label("RaceCountDownTxt", popup.Get(), "3", {.offset = {0.0f, 150.0f}, .size = {600.0f, 240.0f}},
                      {.fontSize = 190.0f, .shadow = kCountDownShadow, .shadowOffset = {6.0f, -8.0f}});
  Ref<platform::Text> ready =
      UiKit::Label("GetReady", &text->gameObject(), "GET READY", {.offset = {0.0f, -135.0f}, .size = {600.0f, 60.0f}},
                   {.fontSize = 40.0f, .color = Hex(0xFFE08A), .shadow = kCountDownShadow});
  text->gameObject().SetActive(false);
  // Each number lands on the top of a pulse: one pulse a second; GET READY blinks.
  PingPong::AddTo(text->gameObject(), 1.25f, 0.5f);
  CrossFade::AddTo(ready->gameObject(), true, 0.0f);
  return popup;
}

}  // namespace game
