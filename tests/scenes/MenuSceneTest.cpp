#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "menus/ExitPage.h"
#include "menus/PageHandler.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/GameEnum.h"
#include "scenes/MenuSceneFixture.h"

namespace {

using game::PageHandler;

struct Rect {
  glm::vec2 min, max;
};

Rect CanvasRect(const platform::UIElement& element) {
  const glm::vec2 lo = element.rectMin();
  const glm::vec2 hi = lo + element.rectSize();
  Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    const glm::vec4 p = element.canvasMatrix() * glm::vec4(corner, 0.0f, 1.0f);
    r.min = glm::min(r.min, glm::vec2(p));
    r.max = glm::max(r.max, glm::vec2(p));
  }
  return r;
}

struct Screen {
  int width, height;
};

class MenuLayout : public ::testing::TestWithParam<Screen> {};

// Every page at 16:9, 2:1 and 4:3: its buttons lie inside the screen with a margin, none covers
// another, and no text is smaller than the pages' minimum. With ZB_SCREENSHOT_DIR set, each page
// is also saved there as a picture to look at.
TEST_P(MenuLayout, EveryPageFitsTheScreenWithButtonsApartAndTextReadable) {
  const Screen screen = GetParam();
  scenetest::MenuSceneFixture menu;
  platform::RenderSystem& render = platform::RenderSystem::Of(menu.engine);
  ASSERT_TRUE(render.OpenHeadless(screen.width, screen.height));
  render.SetFrameDrawing(platform::RenderSystem::FrameDrawing::None);  // only the saved pictures
  platform::PreferenceStore::Current().SetInt(game::GameEnum::levelUnlocked, 4);
  platform::PreferenceStore::Current().SetInt(game::GameEnum::totalCoins, 120);
  menu.Load();
  PageHandler& pages = *PageHandler::_instance;
  auto canvas = menu.engine.Find("MenuCanvas")->GetComponent<platform::Canvas>();
  const char* shots = std::getenv("ZB_SCREENSHOT_DIR");

  struct Showing {
    const char* name;
    std::function<void()> open;
  };
  const std::vector<Showing> showings = {
      {"menu", [&] { pages.Open_Menu(); }},
      {"garage", [&] { pages.Open_Upgrade(); }},
      {"garage-unowned", [&] { menu.Press("UpgradePage", "NextCar"); }},
      {"levels", [&] { pages.Open_LevelSelection(); }},
      {"settings", [&] { pages.Open_Settings(); }},
      {"exit", [&] { menu.Find("ExitPage")->SetActive(true); }},
  };
  for (const Showing& showing : showings) {
    showing.open();
    menu.Step(1.6);  // entrances and slides done
    canvas->UpdateLayout();
    const glm::vec2 half = canvas->canvasSize() * 0.5f;
    std::vector<std::pair<std::string, Rect>> buttons;
    for (const platform::Canvas::Entry& entry : canvas->elements()) {
      const platform::UIElement& element = *entry.element;
      if (!element.gameObject().activeInHierarchy()) continue;
      if (auto text = element.gameObject().GetComponent<platform::Text>(); text && !text->text.empty()) {
        EXPECT_GE(text->fontSize, 28.0f) << showing.name << ": '" << text->text << "'";
      }
      if (!element.gameObject().GetComponent<platform::Button>()) continue;
      const Rect r = CanvasRect(element);
      EXPECT_GE(r.min.x, -half.x + 16.0f) << showing.name << " " << element.gameObject().name();
      EXPECT_LE(r.max.x, half.x - 16.0f) << showing.name << " " << element.gameObject().name();
      EXPECT_GE(r.min.y, -half.y + 16.0f) << showing.name << " " << element.gameObject().name();
      EXPECT_LE(r.max.y, half.y - 16.0f) << showing.name << " " << element.gameObject().name();
      EXPECT_GE(r.max.y - r.min.y, 95.0f) << showing.name << " " << element.gameObject().name();
      // Buttons under the exit page's dimmer are not competing with it.
      const bool isExitButton = element.gameObject().GetComponentInParent<game::ExitPage>().isSet();
      if (std::string(showing.name) == "exit" && !isExitButton) continue;
      buttons.emplace_back(element.gameObject().name(), r);
    }
    for (std::size_t a = 0; a < buttons.size(); ++a) {
      for (std::size_t b = a + 1; b < buttons.size(); ++b) {
        const Rect& p = buttons[a].second;
        const Rect& q = buttons[b].second;
        const bool overlaps = p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
        EXPECT_FALSE(overlaps) << showing.name << ": " << buttons[a].first << " and " << buttons[b].first;
      }
    }
    if (shots != nullptr) {
      render.DrawFrame();
      render.Screenshot(std::string(shots) + "/" + showing.name + "-" + std::to_string(screen.width) + "x" +
                        std::to_string(screen.height) + ".png");
    }
    if (std::string(showing.name) == "exit") menu.Find("ExitPage")->SetActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(Screen{1280, 720}, Screen{1440, 720}, Screen{960, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
