#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"

namespace {
using namespace game;
using platform::Ref;

struct Rect {
  glm::vec2 min;
  glm::vec2 max;
  glm::vec2 centre() const { return (min + max) * 0.5f; }
};

// A canvas on a headless screen; the canvas is 720 units high at every screen size.
struct Screen {
  explicit Screen(glm::ivec2 pixels = {1280, 720}) {
    EXPECT_TRUE(platform::RenderSystem::Of(engine).OpenHeadless(pixels.x, pixels.y));
    root = UiKit::Object("Canvas", nullptr);
    canvas = root->AddComponent<platform::Canvas>();
  }
  // The element's rectangle in canvas units (origin at the centre, y up), laid out now.
  Rect Bounds(const platform::UIElement& element) {
    canvas->UpdateLayout();
    const glm::vec2 lo = element.rectMin();
    const glm::vec4 a = element.canvasMatrix() * glm::vec4(lo, 0.0f, 1.0f);
    const glm::vec4 b = element.canvasMatrix() * glm::vec4(lo + element.rectSize(), 0.0f, 1.0f);
    return {{a.x, a.y}, {b.x, b.y}};
  }
  // The top-most element taking presses at a canvas point.
  platform::UIElement* HitAt(glm::vec2 canvasPoint) {
    canvas->UpdateLayout();
    return canvas->Raycast(canvas->CanvasToScreen(canvasPoint));
  }

  platform::Engine engine;
  Ref<platform::GameObject> root;
  Ref<platform::Canvas> canvas;
};

platform::Image& FaceOf(const Ref<platform::Button>& button) {
  return *button->gameObject().GetComponent<platform::Image>();
}

// Every kind of element the kit builds lands on the menu pages' margins, whatever the screen's shape.
TEST(UiKit, PagePlacesKeepTheirMarginsFromTheScreenCorners) {
  using Build = std::function<platform::UIElement&(platform::GameObject*, const ui::Place&)>;
  const struct {
    const char* name;
    Build build;
  } kinds[] = {
      {"panel",
       [](auto* parent, const auto& place) -> platform::UIElement& {
         return *UiKit::Panel("Panel", parent, place, ui::kCard);
       }},
      {"label",
       [](auto* parent, const auto& place) -> platform::UIElement& {
         return *UiKit::Label("Label", parent, "12,450", place, {});
       }},
      {"button",
       [](auto* parent, const auto& place) -> platform::UIElement& {
         return FaceOf(UiKit::MakeButton("Button", parent, "PLAY", place, ui::kPrimaryButton, nullptr));
       }},
      {"coin", [](auto* parent, const auto& place) -> platform::UIElement& { return *UiKit::Coin(parent, place); }},
  };
  const struct {
    const char* name;
    ui::Place place;
    glm::vec2 corner;  // the screen corner it belongs in, as an anchor
  } places[] = {{"back", ui::kBackPlace, ui::kTopLeft},
                {"coin balance", ui::kCoinBalancePlace, ui::kTopRight},
                {"primary", ui::kPrimaryPlace, ui::kBottomRight}};
  const glm::ivec2 screens[] = {{1280, 720}, {2560, 1440}, {1600, 720}, {960, 720}};

  for (glm::ivec2 pixels : screens) {
    Screen screen(pixels);
    const glm::vec2 half = screen.canvas->canvasSize() * 0.5f;
    ASSERT_FLOAT_EQ(half.y, 360.0f);
    for (const auto& kind : kinds) {
      for (const auto& each : places) {
        SCOPED_TRACE(std::string(kind.name) + " at " + each.name + " on " + std::to_string(pixels.x) + "x" +
                     std::to_string(pixels.y));
        const Rect r = screen.Bounds(kind.build(screen.root.Get(), each.place));
        EXPECT_FLOAT_EQ(r.max.y - r.min.y, each.place.size.y);
        const float sideGap = each.corner.x == 0.0f ? r.min.x + half.x : half.x - r.max.x;
        const float endGap = each.corner.y == 1.0f ? half.y - r.max.y : r.min.y + half.y;
        EXPECT_FLOAT_EQ(sideGap, ui::kMargin);
        EXPECT_FLOAT_EQ(endGap, ui::kMargin);
      }
    }
  }
}

// A pivot decides what stays put when an element is scaled or resized, never where it is placed.
TEST(UiKit, PivotsHoldTheirPointWhileTheElementScalesOrGrows) {
  Screen screen;
  const ui::Place place{.anchor = ui::kBottomRight, .offset = {-40.0f, 50.0f}, .size = {300.0f, 110.0f}};
  auto button = UiKit::MakeButton("Play", screen.root.Get(), "PLAY", place, ui::kGreenButton, nullptr);
  auto panel = UiKit::Panel("Bar", screen.root.Get(), place, ui::kCard);
  ui::Place centred = place;
  centred.pivot = ui::kCentre;
  auto pinned = UiKit::Panel("Pin", screen.root.Get(), centred, ui::kCard);
  const Rect placed = screen.Bounds(*panel);
  EXPECT_FLOAT_EQ(placed.max.x, 640.0f - 40.0f);
  EXPECT_FLOAT_EQ(placed.min.y, -360.0f + 50.0f);
  for (const platform::UIElement* element :
       {static_cast<platform::UIElement*>(&FaceOf(button)), static_cast<platform::UIElement*>(pinned.Get())}) {
    const Rect r = screen.Bounds(*element);
    EXPECT_EQ(r.min, placed.min);
    EXPECT_EQ(r.max, placed.max);
  }

  // A pressed or pulsing button shrinks and grows about its middle.
  button->transform().SetLocalScale({1.2f, 1.2f, 1.0f});
  const Rect pulsed = screen.Bounds(FaceOf(button));
  EXPECT_NEAR(pulsed.centre().x, placed.centre().x, 1e-3f);
  EXPECT_NEAR(pulsed.centre().y, placed.centre().y, 1e-3f);
  EXPECT_NEAR(pulsed.max.x - pulsed.min.x, 360.0f, 1e-3f);
  // A panel grows away from its anchor, as a bar filling from its end does; a pinned one from its pivot.
  panel->size.x = 500.0f;
  pinned->size.x = 500.0f;
  EXPECT_FLOAT_EQ(screen.Bounds(*panel).max.x, placed.max.x);
  EXPECT_FLOAT_EQ(screen.Bounds(*pinned).centre().x, placed.centre().x);
}

// Captions and coins never swallow a press meant for what is under them; a backdrop takes every press.
TEST(UiKit, OnlyFacesAndBackdropsTakePresses) {
  Screen screen;
  int clicks = 0;
  auto card = UiKit::Panel("Card", screen.root.Get(), {.size = {600.0f, 400.0f}}, ui::kCard);
  auto button =
      UiKit::MakeButton("Retry", &card->gameObject(), "RETRY", {.offset = {0.0f, -100.0f}, .size = {240.0f, 84.0f}},
                        ui::kOrangeButton, [&clicks] { ++clicks; });
  UiKit::Coin(&card->gameObject(), {.offset = {0.0f, 80.0f}, .size = {64.0f, 64.0f}});
  EXPECT_EQ(screen.HitAt({0.0f, -100.0f}), &FaceOf(button));
  EXPECT_EQ(screen.HitAt({0.0f, 80.0f}), card.Get());
  button->Click();
  EXPECT_EQ(clicks, 1);

  auto dimmer = UiKit::Dimmer("Dim", screen.root.Get(), 0.5f);
  EXPECT_EQ(screen.HitAt({0.0f, -100.0f}), dimmer.Get());
  EXPECT_EQ(screen.HitAt({-630.0f, 350.0f}), dimmer.Get());
}

}  // namespace
