#include "scenes/HudTopBar.h"

#include "content/ui/UiKit.h"
#include "platform/render/Camera.h"
#include "scenes/HudLooks.h"
#include "scenes/PageMotion.h"
#include "uimotion/MoveUI.h"
#include "uimotion/UIResolutionSet.h"

namespace game {

using hudlook::kHudBar;
using hudlook::kHudTextShadow;
using platform::GameObject;
using platform::Ref;
using platform::TextAnchor;
using ui::Hex;
using ui::kCentre;
using ui::kLeft;
using ui::kRight;
using ui::kTop;
using ui::kTopLeft;

void HudTopBar::Build(GameObject* hudRoot, RaceHud& hud) {
  // One group, so the bar enters as one.
  GameObject* root = UiKit::Object("TopBar", hudRoot).Get();
  Ref<platform::Image> titlePanel = UiKit::Panel(
      "LevelPanel", root, {.anchor = kTopLeft, .offset = {24.0f, -22.0f}, .size = {430.0f, 64.0f}}, kHudBar);
  hud.levelTitle = UiKit::Label("LevelTitle", &titlePanel->gameObject(), "",
                                {.anchor = kLeft, .offset = {20.0f, 1.0f}, .size = {390.0f, 50.0f}},
                                {.fontSize = 28.0f,
                                 .color = Hex(0xFFF1D0),
                                 .alignment = TextAnchor::MiddleLeft,
                                 .shadow = kHudTextShadow,
                                 .bestFit = true});

  Ref<platform::Image> clockPanel =
      UiKit::Panel("ClockPanel", root, {.anchor = kTop, .offset = {0.0f, -22.0f}, .size = {200.0f, 64.0f}}, kHudBar);
  hud.clock =
      UiKit::Label("Clock", &clockPanel->gameObject(), "0:00.0", {.offset = {0.0f, 1.0f}, .size = {190.0f, 56.0f}},
                   {.fontSize = 36.0f, .shadow = kHudTextShadow});

  // The progress bar under the clock: a track, a fill from the left, a marker at the bike.
  Ref<platform::Image> track =
      UiKit::Panel("Progress", root, {.anchor = kTop, .offset = {0.0f, -100.0f}, .size = {hud.progressWidth, 12.0f}},
                   {.top = Hex(0x171A29), .bottom = Hex(0x2B3047), .cornerRadius = 6.0f, .isRaycastTarget = false});
  // Both start at the track's left end; RaceHud widens the fill and moves the marker's centre along.
  hud.progressFill =
      UiKit::Panel("Fill", &track->gameObject(), {.anchor = kLeft, .size = {0.0f, 12.0f}},
                   {.top = Hex(0xFFD54A), .bottom = Hex(0xF08A24), .cornerRadius = 6.0f, .isRaycastTarget = false});
  hud.progressMarker =
      UiKit::Panel("Marker", &track->gameObject(),
                   {.anchor = kLeft, .offset = {-12.0f, 0.0f}, .size = {24.0f, 24.0f}, .pivot = kCentre},
                   {.top = Hex(0xFFFFFF),
                    .bottom = Hex(0xD6DCEB),
                    .cornerRadius = 12.0f,
                    .outlineWidth = 3.0f,
                    .outlineColor = Hex(0x23283D),
                    .isRaycastTarget = false});
  // Its left edge 12 units past the track's end.
  UiKit::Panel("Flag", &track->gameObject(),
               {.anchor = kRight, .offset = {12.0f + 18.0f, 0.0f}, .size = {18.0f, 28.0f}},
               {.top = Hex(0xFFFFFF),
                .bottom = Hex(0x1B1E2B),
                .cornerRadius = 3.0f,
                .outlineWidth = 2.0f,
                .isRaycastTarget = false});

  // The bar slides down and fades in each time the race starts.
  MoveUI::AddTo(*root, {.top = {PageMotion::Of(*titlePanel), PageMotion::Of(*clockPanel), PageMotion::Of(*track)}});
  // On a screen narrower than the design the title panel would run under the clock: it scales
  // with the ratio. The camera only measures the screen; it draws nothing.
  Ref<GameObject> fit = UiKit::Object("UIResolution", hudRoot);
  auto camera = fit->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->cullingMask = 0;
  camera->SetEnabled(false);
  auto screenFit = fit->AddComponent<UIResolutionSet>();
  screenFit->UICamera = camera;
  screenFit->DefaultRes = {1280.0f, 720.0f};
  screenFit->UIObjects.push_back({.MainObject = PageMotion::Of(*titlePanel),
                                  .transformPropery = TransformProperty::SCALE,
                                  .direction = Direction::XY,
                                  .Multiply = 0.0f});
}

}  // namespace game
