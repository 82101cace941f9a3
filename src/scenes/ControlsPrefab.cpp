#include "scenes/ControlsPrefab.h"

#include <cmath>
#include <vector>

#include "content/art/Palette.h"
#include "content/ui/ControlAnchor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/ShapeTessellator.h"
#include "race/BoostButton.h"
#include "race/ControlsFade.h"
#include "race/IngameButtonEffect.h"

namespace game {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::ShapeRenderer;

enum class Icon { leanBack, leanForward, brake, throttle, boost };

// A curved arrow around the centre, turning counter-clockwise (lean back) or clockwise.
void CurvedArrow(ShapeRenderer& out, bool isCounterClockwise, Color color) {
  std::vector<glm::vec2> arc;
  const float r = 0.5f;
  // The two arcs mirror each other across the vertical axis: -40 to 160 degrees climbs 200
  // degrees, 220 to 20 falls by the same 200. The sign of to - from therefore gives the turning
  // direction without a second loop.
  const float from = isCounterClockwise ? -40.0f : 220.0f;
  const float to = isCounterClockwise ? 160.0f : 20.0f;
  for (int i = 0; i <= 14; ++i) {
    const float a = glm::radians(from + (to - from) * static_cast<float>(i) / 14.0f);
    arc.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  out.AddLine(arc, 0.16f, color);
  const float end = glm::radians(to);
  const glm::vec2 tip(std::cos(end) * r, std::sin(end) * r);
  // Tangent along the direction of travel at the arc's end.
  glm::vec2 along =
      isCounterClockwise ? glm::vec2(-std::sin(end), std::cos(end)) : glm::vec2(std::sin(end), -std::cos(end));
  // A quarter turn from the tangent. The head's base is 0.44 wide across the arc's end, and its
  // point lies 0.28 further along the travel.
  const glm::vec2 side(-along.y, along.x);
  out.AddPolygon({tip + along * 0.28f, tip + side * 0.22f, tip - side * 0.22f}, color);
}

// A lightning bolt, for the boost.
void Bolt(ShapeRenderer& out, Color color) {
  out.AddPolygon({{0.12f, 0.55f}, {-0.34f, -0.04f}, {-0.02f, -0.04f}, {-0.06f, -0.55f}}, color);
  out.AddPolygon({{0.12f, 0.55f}, {-0.06f, -0.55f}, {0.36f, 0.08f}, {0.04f, 0.08f}}, color);
}

void DrawControl(ShapeRenderer& out, Icon icon) {
  const float r = ControlsPrefab::kButtonSize * 0.5f;
  Color rim;
  switch (icon) {
    case Icon::leanBack:
    case Icon::leanForward: rim = Rgb(0x5BB8F5); break;
    case Icon::brake: rim = Rgb(0xFF7B6B); break;
    case Icon::throttle: rim = Rgb(0x63D872); break;
    case Icon::boost: rim = Rgb(0xFFB347); break;
  }
  out.AddCircle({0.0f, 0.0f}, r, Rgb(0x2B3150, 0.72f), Rgb(0x151929, 0.8f), 48);
  out.AddLine(platform::ShapeTessellator::CircleOutline({0, 0}, r - 0.06f, 48), 0.12f, WithAlpha(rim, 0.95f), true);
  const Color ink = Rgb(0xFFFFFF, 0.95f);
  switch (icon) {
    case Icon::leanBack: CurvedArrow(out, true, ink); break;
    case Icon::leanForward: CurvedArrow(out, false, ink); break;
    case Icon::brake:
      // Brake and reverse: pushing back.
      out.AddPolygon({{0.3f, -0.42f}, {-0.45f, 0.0f}, {0.3f, 0.42f}}, ink);
      break;
    case Icon::throttle: out.AddPolygon({{-0.3f, -0.42f}, {0.45f, 0.0f}, {-0.3f, 0.42f}}, ink); break;
    case Icon::boost: Bolt(out, Rgb(0xFFE27A, 0.95f)); break;
  }
}

}  // namespace

void ControlsPrefab::Register(platform::Engine& engine) {
  engine.RegisterPrefab(kName, [](platform::Engine& e) { return Build(e); });
}

Ref<GameObject> ControlsPrefab::Build(platform::Engine& engine) {
  // Far below the track: no world camera ever looks this way, and nothing else stands here.
  Ref<GameObject> root = engine.CreateGameObject(kName);
  root->SetLayer(kControlsLayer);
  root->transform().SetPosition({0.0f, -5000.0f, -10.0f});
  auto camera = root->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;
  camera->depth = 5.0f;
  camera->clearFlags = platform::CameraClearFlags::Nothing;
  camera->cullingMask = platform::LayerBit(kControlsLayer);
  camera->nearClip = 0.1f;
  camera->farClip = 50.0f;
  auto fade = root->AddComponent<ControlsFade>();
  // Faded, a control sits at the bottom of its place: clear of the track above it.
  fade->fadedDrop = kButtonSize * 0.5f * (1.0f - fade->fadedScale);

  struct Control {
    const char* name;
    Icon icon;
    bool isRight;
    float inset;
  };
  const float outer = 1.7f;
  const Control controls[] = {{"LeftLean", Icon::leanBack, false, outer},
                              {"RightLean", Icon::leanForward, false, outer + kPairGap},
                              {"BackwardInput", Icon::brake, true, outer + kPairGap},
                              {"ForwardInput", Icon::throttle, true, outer}};
  for (const Control& c : controls) {
    Ref<GameObject> control = engine.CreateGameObject(c.name, root.Get());
    control->SetLayer(kControlsLayer);
    control->transform().SetLocalPosition({0.0f, -5.0f + 1.75f, 10.0f});
    control->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    auto anchor = control->AddComponent<ControlAnchor>();
    anchor->isRightEdge = c.isRight;
    anchor->inset = c.inset;
    auto box = control->AddComponent<platform::BoxCollider>();
    box->size = {kButtonSize, kButtonSize, 0.0f};
    control->AddComponent<IngameButtonEffect>();
    // The drawing on a child of its own, so the fade can shrink it while the collider stays.
    Ref<GameObject> look = engine.CreateGameObject("Look", control.Get());
    look->SetLayer(kControlsLayer);
    DrawControl(*look->AddComponent<ShapeRenderer>(), c.icon);
    fade->looks.push_back(look);
  }

  // The boost in the top right corner: the track ahead rarely rises that high, and the right
  // thumb reaches it from the throttle.
  Ref<GameObject> boost = engine.CreateGameObject(kBoostName, root.Get());
  boost->SetLayer(kControlsLayer);
  boost->transform().SetLocalPosition({0.0f, 5.0f - kBoostTopInset, 10.0f});
  boost->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
  auto anchor = boost->AddComponent<ControlAnchor>();
  anchor->isRightEdge = true;
  anchor->inset = kBoostSideInset;
  boost->AddComponent<platform::BoxCollider>()->size = {kButtonSize, kButtonSize, 0.0f};
  boost->AddComponent<IngameButtonEffect>();
  auto button = boost->AddComponent<BoostButton>();
  Ref<GameObject> look = engine.CreateGameObject("Look", boost.Get());
  look->SetLayer(kControlsLayer);
  auto art = look->AddComponent<ShapeRenderer>();
  DrawControl(*art, Icon::boost);
  fade->looks.push_back(look);
  // While a boost pushes, a bright ring round the control.
  button->glow = engine.CreateGameObject("Glow", look.Get());
  button->glow->SetLayer(kControlsLayer);
  button->glow->AddComponent<ShapeRenderer>()->AddLine(
      platform::ShapeTessellator::CircleOutline({0, 0}, kButtonSize * 0.5f + 0.12f, 48), 0.22f, Rgb(0xFFE27A, 0.9f),
      true);
  button->glow->SetActive(false);
  return root;
}

}  // namespace game
