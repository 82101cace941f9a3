#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdScript.h"
#include "platform/app/AppServices.h"
#include "platform/app/Clipboard.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "popups/GiftHandler.h"
#include "popups/SharePopUp.h"
#include "scenes/AdScenes.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuSceneFixture.h"

namespace {

struct Screen {
  int width, height;
};

// The element's rectangle on its canvas.
std::pair<glm::vec2, glm::vec2> Rect(const platform::UIElement& element) {
  const glm::vec2 lo = element.rectMin();
  const glm::vec4 a = element.canvasMatrix() * glm::vec4(lo, 0.0f, 1.0f);
  const glm::vec4 b = element.canvasMatrix() * glm::vec4(lo + element.rectSize(), 0.0f, 1.0f);
  return {glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
}

// The card a popup's button is on: its outermost ancestor under the popup's dimmer.
const platform::UIElement* CardOf(const platform::GameObject& button, const platform::GameObject& popup) {
  const platform::GameObject* card = &button;
  while (card->parent() != nullptr && card->parent() != &popup) card = card->parent();
  return card->parent() == &popup ? card->GetComponent<platform::UIElement>().Get() : nullptr;
}

// Every button of a popup at rest lies on the screen, inside its card (a close button standing out
// of the card sat on the page's coin counter), is thumb-sized, and its text is readable.
void CheckPopup(platform::Canvas& canvas, const platform::GameObject& popup) {
  canvas.UpdateLayout();
  const glm::vec2 half = canvas.canvasSize() * 0.5f;
  for (const auto& button : popup.GetComponentsInChildren<platform::Button>()) {
    const auto [lo, hi] = Rect(*button->gameObject().GetComponent<platform::UIElement>());
    const std::string name = popup.name() + "/" + button->gameObject().name();
    EXPECT_GE(lo.x, -half.x + 16.0f) << name;
    EXPECT_LE(hi.x, half.x - 16.0f) << name;
    EXPECT_GE(lo.y, -half.y + 16.0f) << name;
    EXPECT_LE(hi.y, half.y - 16.0f) << name;
    EXPECT_GE(hi.y - lo.y, 95.0f) << name;
    const platform::UIElement* card = CardOf(button->gameObject(), popup);
    ASSERT_NE(card, nullptr) << name;
    const auto [cardLo, cardHi] = Rect(*card);
    EXPECT_TRUE(lo.x >= cardLo.x && lo.y >= cardLo.y && hi.x <= cardHi.x && hi.y <= cardHi.y)
        << name << " stands out of its card";
  }
  for (const auto& text : popup.GetComponentsInChildren<platform::Text>()) {
    if (!text->text.empty()) EXPECT_GE(text->fontSize, 28.0f) << popup.name() << ": '" << text->text << "'";
  }
}

class PopupScreens : public ::testing::TestWithParam<Screen> {};

// The popups over the main menu, entering and at rest, and the gift panel with a gift taken. With
// ZB_SCREENSHOT_DIR set each is saved there as a picture to look at.
TEST_P(PopupScreens, EachPopupFitsTheScreenEnteringAndAtRest) {
  const Screen screen = GetParam();
  scenetest::MenuSceneFixture menu;
  std::vector<std::string> opened;  // the like gift's link, never handed to the system here
  platform::Application::SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  platform::Clipboard::SetWriter([](const std::string&) { return true; });
  struct Reset {
    ~Reset() {
      platform::Application::SetUrlOpener(nullptr);
      platform::Clipboard::SetWriter(nullptr);
    }
  } reset;
  platform::RenderSystem& render = platform::RenderSystem::Of(menu.engine);
  ASSERT_TRUE(render.OpenHeadless(screen.width, screen.height));
  render.SetFrameDrawing(platform::RenderSystem::FrameDrawing::None);
  const game::LoadingScene::Objects objects = game::LoadingScene::BuildSurvivor(menu.engine);
  game::AdScenes::WireOrchestrator(objects);
  objects.loadingPage->SetActive(false);
  menu.Load();
  menu.Step(1.6);  // the main menu's entrance done
  game::AdScript& ads = *game::AdScript::_instance;
  auto canvas = objects.canvas->GetComponent<platform::Canvas>();
  const char* shots = std::getenv("ZB_SCREENSHOT_DIR");
  const auto shot = [&](const std::string& name) {
    if (shots == nullptr) return;
    render.DrawFrame();
    EXPECT_TRUE(render.Screenshot(std::string(shots) + "/popup-" + name + "-" + std::to_string(screen.width) + "x" +
                                  std::to_string(screen.height) + ".png"));
  };

  struct Showing {
    const char* name;
    platform::Ref<platform::GameObject> popup;
    std::function<void()> open;
    double enteringS;
  };
  const std::vector<Showing> showings = {
      {"rate", objects.ratePopup, [&] { ads.ShowRatePopup(); }, 0.25},
      {"share", objects.sharePopup, [&] { ads.ShowSharePopup(); }, 0.25},
      {"gift", objects.freeGiftPopUp, [&] { ads.ShowFreeGiftPopUp(); }, 0.15},
      {"house-ad", objects.menuAd, [&] { objects.menuAd->SetActive(true); }, 0.25},
      {"more-games", objects.moreGamesPopup, [&] { objects.moreGamesPopup->SetActive(true); }, 0.25},
  };

  for (const Showing& showing : showings) {
    showing.open();
    menu.Step(showing.enteringS);
    shot(std::string(showing.name) + "-entering");
    if (auto gifts = showing.popup->GetComponent<game::GiftHandler>()) {
      // Built outside a scene load, the handler is added before its panel is wired: it still slides.
      EXPECT_LT(gifts->popup->transform().localPosition().y, -100.0f);
    }
    menu.Step(1.2);
    CheckPopup(*canvas, *showing.popup);
    shot(showing.name);
    showing.popup->SetActive(false);
  }

  ads.ShowFreeGiftPopUp();
  menu.Step(0.5);
  objects.freeGiftPopUp->GetComponent<game::GiftHandler>()->Gifts("Like");
  menu.Step(0.2);
  shot("gift-like-taken");
  objects.freeGiftPopUp->SetActive(false);

  ads.ShowSharePopup();
  menu.Step(1.2);
  objects.sharePopup->GetComponent<game::SharePopUp>()->ShareYes();
  menu.Step(0.3);
  shot("share-notice");
  EXPECT_EQ(opened.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupScreens, ::testing::Values(Screen{1280, 720}, Screen{960, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
