/*
 * Builds the lobby card as a small tree of UI objects and hands the parts that change to the
 * component that runs them. The outer panel holds the screen position, and the card beneath it
 * holds the visuals and the slide-in motion. Title, frame, name, rival label and status strip hang
 * from the card, while the picture and the spinner sit inside the frame. The last step stores the
 * changing parts in OnlinePlayerDetails on the outer panel, so the builder itself keeps no state.
 */
#include "scenes/LobbyPanel.h"

#include <cmath>

#include "content/ui/UiKit.h"
#include "lobby/OnlinePlayerDetails.h"
#include "uimotion/CrossFade.h"
#include "uimotion/MoveFromScript.h"
#include "uimotion/adjustToScreen.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

Ref<GameObject> LobbyPanel::Build(GameObject* parent) {
  Ref<GameObject> panel = UiKit::Object("LobbyPanel", parent);
  panel->transform().SetLocalPosition({kOffsetX, kOffsetY, 0.0f});
  panel->AddComponent<adjustToScreen>();

  Ref<platform::Image> card = UiKit::Panel("Card", panel.Get(), {.size = {280.0f, 360.0f}, .pivot = ui::kCentre},
                                           {.top = Hex(0x2A3048, 0.94f),
                                            .bottom = Hex(0x1A1E2E, 0.94f),
                                            .cornerRadius = 28.0f,
                                            .outlineWidth = 3.0f,
                                            .outlineColor = Hex(0x0E1018)});
  GameObject* c = &card->gameObject();
  // The slide goes on the card rather than on the panel, so it does not compete with
  // adjustToScreen for the same transform.
  MoveFromScript::AddTo(*c, 0.0f);

  Ref<platform::Text> title =
      UiKit::Label("Title", c, "ONLINE MATCH", {.anchor = ui::kTop, .offset = {0.0f, -16.0f}, .size = {260.0f, 40.0f}},
                   {.fontSize = 28.0f, .color = Hex(0xFFD54A), .shadow = Hex(0x000000, 0.5f)});
  CrossFade::AddTo(title->gameObject(), false, 0.2f);

  // The frame the picture and the spinner share.
  Ref<platform::Image> frame =
      UiKit::Panel("Frame", c, {.offset = {0.0f, 36.0f}, .size = {148.0f, 148.0f}, .pivot = ui::kCentre},
                   {.top = Hex(0x3B4260),
                    .bottom = Hex(0x23283D),
                    .cornerRadius = 74.0f,
                    .outlineWidth = 4.0f,
                    .outlineColor = Hex(0x5BB8F5),
                    .isRaycastTarget = false});
  // Half of 132 is the 66 corner radius, which makes the picture a circle. Centred in the 148
  // frame it leaves a ring 8 units wide, so change the sizes and radii together.
  Ref<platform::Image> picture =
      UiKit::Panel("ProfilePic", &frame->gameObject(), {.size = {132.0f, 132.0f}, .pivot = ui::kCentre},
                   {.top = Hex(0xFFFFFF), .cornerRadius = 66.0f, .isRaycastTarget = false});
  picture->preserveAspect = true;

  // A ring of dots fading round the circle: turned as a whole, it reads as a spinner.
  Ref<GameObject> spinner = UiKit::Object("LoadingImg", &frame->gameObject());
  constexpr int kDots = 8;
  for (int i = 0; i < kDots; ++i) {
    // Dot 0 sits at 90 degrees, the top, and each next one is 45 degrees further anticlockwise:
    // dot 2 lands at 180 degrees, on the left.
    const float a = glm::radians(90.0f + 360.0f * static_cast<float>(i) / kDots);
    // Diameters shrink from 22 for dot 0 to 11.5 for dot 7, while opacity falls from 1 to 0.23.
    // Both steps are tuned to eight dots: with ten, the last would have an opacity of just 0.01.
    const float size = 22.0f - static_cast<float>(i) * 1.5f;
    UiKit::Panel("Dot", spinner.Get(),
                 {.offset = {std::cos(a) * 44.0f, std::sin(a) * 44.0f}, .size = {size, size}, .pivot = ui::kCentre},
                 {.top = Hex(0xFFF1D0, 1.0f - static_cast<float>(i) * 0.11f),
                  .cornerRadius = size * 0.5f,
                  .isRaycastTarget = false});
  }

  Ref<platform::Text> name = UiKit::Label("NameTxt", c, "- - -", {.offset = {0.0f, -58.0f}, .size = {260.0f, 36.0f}},
                                          {.fontSize = 30.0f, .color = Hex(0xFFFFFF), .bestFit = true});
  // Says plainly that the opponent is a recorded run, once it rides one.
  Ref<platform::Text> rival = UiKit::Label("RivalTxt", c, "", {.offset = {0.0f, -86.0f}, .size = {240.0f, 20.0f}},
                                           {.fontSize = 20.0f, .color = Hex(0xFFD54A), .bestFit = true});
  // Whatever fills in this label must also activate its object, or the text stays unseen.
  rival->gameObject().SetActive(false);
  // A light strip under the label: the connected green is a dark one.
  Ref<platform::Image> strip =
      UiKit::Panel("Strip", c, {.offset = {0.0f, -132.0f}, .size = {240.0f, 72.0f}, .pivot = ui::kCentre},
                   {.top = Hex(0xFFF8EC), .bottom = Hex(0xF0DFC2), .cornerRadius = 18.0f, .isRaycastTarget = false});
  Ref<platform::Text> connecting = UiKit::Label("ConnectingTxt", &strip->gameObject(), "CONNECTING\n",
                                                {.size = {240.0f, 72.0f}}, {.fontSize = 24.0f, .color = Hex(0x4A4F66)});

  // The fields are filled only after AddComponent returns, so code that runs inside that call
  // cannot rely on them.
  auto lobby = panel->AddComponent<OnlinePlayerDetails>();
  lobby->profilePic = picture;
  // This is the parent of the dots, so turning or hiding it acts on the whole ring.
  lobby->loadingImg = spinner;
  lobby->connectingTxt = connecting;
  lobby->nameTxt = name;
  lobby->rivalTxt = rival;
  lobby->resourcesNameTxtFile = "ainames";
  return panel;
}

}  // namespace game
