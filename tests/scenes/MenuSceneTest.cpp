/*
 * Opens the menu and the race's result pages on headless screens of several sizes, measures where
 * buttons, texts and the share notice land, and then plays a whole automatic session of two races.
 * The helpers turn an element's rectangle into canvas units to hold it against the screen's edges,
 * and into pixels where elements of two canvases are compared. A page is measured only after it
 * was opened and time was stepped past its entrance. Preferences go into the current store after
 * the fixture is built and before the scene loads, so that the scene finds them.
 */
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
#include "progress/LevelSelection.h"
#include "race/GameManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuSceneFixture.h"

namespace {

using game::PageHandler;

struct Rect {
  glm::vec2 min, max;
};

// All four corners go through the matrix, since lo and hi alone need not give the extremes of a
// rotated element. The result is the upright box around them, in canvas units from the canvas's
// centre.
Rect CanvasRect(const platform::UIElement& element) {
  const glm::vec2 lo = element.rectMin();
  const glm::vec2 hi = lo + element.rectSize();
  // Starts inside out so that the first corner sets both ends: with corners at x -50 and 50, min
  // goes from 1e9 to -50, and max from -1e9 to -50 and then to 50.
  Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    const glm::vec4 p = element.canvasMatrix() * glm::vec4(corner, 0.0f, 1.0f);
    r.min = glm::min(r.min, glm::vec2(p));
    r.max = glm::max(r.max, glm::vec2(p));
  }
  return r;
}

// The page's buttons lie inside the screen with a margin, are thumb-sized and none covers
// another, and no text is below 28 (only what is under onlyUnder when given: a popup).
void CheckPage(platform::Canvas& canvas, const std::string& what, const std::string& onlyUnder) {
  // The canvas size and the rectangles are read right after this, so the layout must first catch
  // up with the page just opened.
  canvas.UpdateLayout();
  // Positions run from -half to +half. On a canvas 1280 wide that is -640 to 640, so with the
  // margin of 16 a button may reach x 624 at most.
  const glm::vec2 half = canvas.canvasSize() * 0.5f;
  std::vector<std::pair<std::string, Rect>> buttons;
  for (const platform::Canvas::Entry& entry : canvas.elements()) {
    const platform::UIElement& element = *entry.element;
    const platform::GameObject& object = element.gameObject();
    if (!object.activeInHierarchy()) continue;
    // An empty onlyUnder takes in every active element. Otherwise the walk up starts at the object
    // itself, so the popup's own root counts as under it.
    bool isUnder = onlyUnder.empty();
    for (const platform::GameObject* at = &object; at != nullptr && !isUnder; at = at->parent()) {
      isUnder = at->name() == onlyUnder;
    }
    if (!isUnder) continue;
    if (auto text = object.GetComponent<platform::Text>(); text && !text->text.empty()) {
      EXPECT_GE(text->fontSize, 28.0f) << what << ": '" << text->text << "'";
      // Its box, scaled as it is drawn, inside the screen: no text runs off an edge.
      const Rect r = CanvasRect(element);
      EXPECT_TRUE(r.min.x >= -half.x && r.max.x <= half.x && r.min.y >= -half.y && r.max.y <= half.y)
          << what << ": '" << text->text << "' off the screen";
    }
    if (!object.GetComponent<platform::Button>()) continue;
    const Rect r = CanvasRect(element);
    const std::string name = what + " " + object.name();
    EXPECT_GE(r.min.x, -half.x + 16.0f) << name;
    EXPECT_LE(r.max.x, half.x - 16.0f) << name;
    EXPECT_GE(r.min.y, -half.y + 16.0f) << name;
    EXPECT_LE(r.max.y, half.y - 16.0f) << name;
    // Measured on the transformed box, so a button that is still growing in would come out too
    // small here.
    EXPECT_GE(r.max.y - r.min.y, 95.0f) << name;
    buttons.emplace_back(object.name(), r);
  }
  for (std::size_t a = 0; a < buttons.size(); ++a) {
    // b starts after a, so each pair is compared once and no button with itself: four buttons make
    // six pairs.
    for (std::size_t b = a + 1; b < buttons.size(); ++b) {
      const Rect& p = buttons[a].second;
      const Rect& q = buttons[b].second;
      // The comparisons are strict: a button ending at x 100 and a neighbour starting at x 100
      // touch but do not overlap.
      const bool overlaps = p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
      EXPECT_FALSE(overlaps) << what << ": " << buttons[a].first << " and " << buttons[b].first;
    }
  }
}

// The element's rectangle on the screen, in pixels.
Rect ScreenRect(const platform::Canvas& canvas, const platform::UIElement& element) {
  const Rect r = CanvasRect(element);
  const glm::vec2 a = canvas.CanvasToScreen(r.min);
  const glm::vec2 b = canvas.CanvasToScreen(r.max);
  // Sorted again after the conversion: if pixels count downwards while canvas units count upwards,
  // r.min lands at the larger y, and the overlap test needs min below max.
  return {glm::min(a, b), glm::max(a, b)};
}

// The active buttons of canvas that the share notice (on the surviving pages' canvas) would cover.
std::string ButtonsUnderTheShareNotice(scenetest::MenuSceneFixture& menu, platform::Canvas& canvas) {
  platform::GameObject* notice = menu.Find("ShareNotice");
  // Not an empty string, so the callers' comparison with "" fails when the notice cannot be found.
  if (notice == nullptr) return "no share notice";
  auto noticeCanvas = notice->GetComponentInParent<platform::Canvas>();
  const bool wasShown = notice->activeSelf();
  notice->SetActive(true);  // laid out only while shown
  noticeCanvas->UpdateLayout();
  canvas.UpdateLayout();
  // Notice and buttons belong to different canvases, whose units need not agree; pixels are the
  // measure they share.
  const Rect n = ScreenRect(*noticeCanvas, *notice->GetComponent<platform::UIElement>());
  // Collects the names with a space after each, so a failed comparison with "" prints which
  // buttons are covered.
  std::string covered;
  for (const platform::Canvas::Entry& entry : canvas.elements()) {
    const platform::GameObject& object = entry.element->gameObject();
    if (!object.activeInHierarchy() || !object.GetComponent<platform::Button>()) continue;
    const Rect b = ScreenRect(canvas, *entry.element);
    if (n.min.x < b.max.x && b.min.x < n.max.x && n.min.y < b.max.y && b.min.y < n.max.y)
      covered += object.name() + " ";
  }
  // Put back as it was found, or a hidden notice would stay up in the checks and pictures that
  // follow.
  notice->SetActive(wasShown);
  return covered;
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
  // The size is set before Load, so that the scene is built for it from the start. Changing it
  // under a running menu is tested separately below.
  ASSERT_TRUE(render.OpenHeadless(screen.width, screen.height));
  render.SetFrameDrawing(platform::RenderSystem::FrameDrawing::None);  // only the saved pictures
  // The levels-refused entry picks level 6, which lies above the 4 unlocked here.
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
  // The order matters, as some entries build on the one before: NextCar is pressed on the garage
  // just opened, level 6 is picked on the level page, and the controls page is a child of the
  // settings page.
  const std::vector<Showing> showings = {
      {"menu", [&] { pages.Open_Menu(); }},
      {"garage", [&] { pages.Open_Upgrade(); }},
      {"garage-unowned", [&] { menu.Press("UpgradePage", "NextCar"); }},
      {"levels", [&] { pages.Open_LevelSelection(); }},
      {"levels-refused", [&] { game::LevelSelection::_instance->SelectLevel(6); }},
      {"settings", [&] { pages.Open_Settings(); }},
      {"controls", [&] { menu.Find("SettingsPage", "ControlsPage")->SetActive(true); }},
      {"exit", [&] { menu.Find("ExitPage")->SetActive(true); }},
  };
  // Does nothing when no directory is given. Frame drawing is off, so it draws one frame itself
  // before saving; the menu at 1280 by 720 becomes menu-1280x720.png.
  const auto shoot = [&](const std::string& name) {
    if (shots == nullptr) return;
    render.DrawFrame();
    render.Screenshot(std::string(shots) + "/" + name + "-" + std::to_string(screen.width) + "x" +
                      std::to_string(screen.height) + ".png");
  };
  for (const Showing& showing : showings) {
    showing.open();
    menu.Step(0.25);
    shoot(std::string(showing.name) + "-entering");
    // With the 0.25 s above this makes 1.6 s, more than the 1.41 s that the tenth level card needs
    // to finish growing.
    menu.Step(1.35);  // entrances and slides done
    if (std::string(showing.name) != "exit" && std::string(showing.name) != "controls") {
      EXPECT_EQ(ButtonsUnderTheShareNotice(menu, *canvas), "") << showing.name << ": the share notice covers them";
    }
    if (std::string(showing.name) == "exit") {
      // The exit page sits on the surviving pages' canvas, not on MenuCanvas. Naming it keeps that
      // canvas's other pages out of the check.
      CheckPage(*menu.engine.Find("AdsetupCanvas")->GetComponent<platform::Canvas>(), showing.name, "ExitPage");
    } else if (std::string(showing.name) == "controls") {
      // The settings page has to be active for its child to show, so its own buttons may lie
      // behind the controls page. They must not count as overlapping.
      CheckPage(*canvas, showing.name, "ControlsPage");
    } else {
      CheckPage(*canvas, showing.name, "");
    }
    if (std::string(showing.name) == "menu") {
      // The title keeps the share of the screen's width it has at 16:9: smaller on 4:3, larger on 2:1.
      const Rect title = CanvasRect(*menu.Find("MenuPage", "Title")->GetComponent<platform::Text>());
      // Both widths are in canvas units: 900 of 1280 is about 0.703, and 0.01 either way is
      // allowed.
      EXPECT_NEAR((title.max.x - title.min.x) / canvas->canvasSize().x, 900.0f / 1280.0f, 0.01f);
    }
    shoot(showing.name);
    if (std::string(showing.name) == "exit") menu.Find("ExitPage")->SetActive(false);
  }
}

// A window resized while the menu is up fits the menu as a fresh start at the new size does: the
// title keeps clear of the more-games icons.
TEST(MenuResize, ALiveResizeFitsTheMenuAsAFreshStartAtThatSize) {
  // Brings the layout up to date itself, so the rectangles belong to the canvas size at the moment
  // of the call.
  const auto titleAndIcons = [](scenetest::MenuSceneFixture& menu) {
    auto canvas = menu.engine.Find("MenuCanvas")->GetComponent<platform::Canvas>();
    canvas->UpdateLayout();
    const Rect title = CanvasRect(*menu.Find("MenuPage", "Title")->GetComponent<platform::Text>());
    const Rect icons =
        CanvasRect(*menu.Find("MenuPage", "MoreGamesIcons/MoreGamesIcon1")->GetComponent<platform::Image>());
    return std::pair{title, icons};
  };
  Rect fresh{};
  {
    // The reference menu lives in a block of its own, so its engine is gone before the second one
    // is built. Only the title's rectangle, plain numbers, is kept.
    scenetest::MenuSceneFixture menu;
    ASSERT_TRUE(platform::RenderSystem::Of(menu.engine).OpenHeadless(1000, 720));
    menu.Load();
    menu.Step(2.0);
    fresh = titleAndIcons(menu).first;
  }
  scenetest::MenuSceneFixture menu;
  platform::RenderSystem& render = platform::RenderSystem::Of(menu.engine);
  ASSERT_TRUE(render.OpenHeadless(1280, 720));
  menu.Load();
  menu.Step(2.0);
  // Resized only after the entrances have finished at 1280, so a difference from the fresh menu
  // comes from the resize and not from motion. The two frames give the running menu time to react.
  ASSERT_TRUE(render.ResizeHeadless(1000, 720));
  menu.Frames(2);
  const auto [title, icons] = titleAndIcons(menu);
  EXPECT_NEAR(title.min.x, fresh.min.x, 0.5f);
  EXPECT_NEAR(title.max.x, fresh.max.x, 0.5f);
  EXPECT_NEAR(title.max.y, fresh.max.y, 0.5f);
  const bool overlaps =
      title.min.x < icons.max.x && icons.min.x < title.max.x && title.min.y < icons.max.y && icons.min.y < title.max.y;
  EXPECT_FALSE(overlaps) << "the title runs into the more-games icon";
  if (const char* shots = std::getenv("ZB_SCREENSHOT_DIR")) {
    render.DrawFrame();
    render.Screenshot(std::string(shots) + "/menu-resized-1280-to-1000.png");
  }
}

// The race's result pages, the same way, over a race as it stands at the start.
TEST_P(MenuLayout, TheResultPagesFitTheScreenToo) {
  const Screen screen = GetParam();
  scenetest::MenuSceneFixture menu(true);
  platform::RenderSystem& render = platform::RenderSystem::Of(menu.engine);
  ASSERT_TRUE(render.OpenHeadless(screen.width, screen.height));
  render.SetFrameDrawing(platform::RenderSystem::FrameDrawing::None);
  // The value that continuing the help screen stores, so the help card does not come up over the
  // race.
  platform::PreferenceStore::Current().SetString(game::GameManager::help, "false");
  platform::PreferenceStore::Current().SetInt(game::GameEnum::totalCoins, 350);
  game::LoadingScene::BuildSurvivor(menu.engine);  // the share notice's canvas, as start-up leaves it
  menu.engine.LoadScene("InGame");
  menu.engine.ApplyPendingSceneLoad();
  menu.Step(0.5);
  auto canvas = menu.engine.Find("HUD")->GetComponent<platform::Canvas>();
  const char* shots = std::getenv("ZB_SCREENSHOT_DIR");
  for (const char* name : {"LevelCompletePage", "LevelFailedPage"}) {
    platform::GameObject* page = canvas->gameObject().FindChild(name);
    ASSERT_NE(page, nullptr);
    page->SetActive(true);
    menu.Step(2.0);  // the card drops in and its buttons grow: measure it at rest
    // The page's name labels the failures and also limits the check to what is under it, leaving
    // out the rest of the HUD.
    CheckPage(*canvas, name, name);
    EXPECT_EQ(ButtonsUnderTheShareNotice(menu, *canvas), "") << name << ": the share notice covers them";
    if (shots != nullptr) {
      render.DrawFrame();
      render.Screenshot(std::string(shots) + "/" + name + "-" + std::to_string(screen.width) + "x" +
                        std::to_string(screen.height) + ".png");
      // A second picture with the notice up, for comparison; it is hidden again before the next
      // page is shown.
      menu.Find("ShareNotice")->SetActive(true);
      render.DrawFrame();
      render.Screenshot(std::string(shots) + "/" + name + "-notice-" + std::to_string(screen.width) + "x" +
                        std::to_string(screen.height) + ".png");
      menu.Find("ShareNotice")->SetActive(false);
    }
    page->SetActive(false);
  }
  // 350 at the start plus 100 for level 1. A second payment, or one for the failed page, would
  // bring the sum above 450.
  EXPECT_EQ(platform::PreferenceStore::Current().GetInt(game::GameEnum::totalCoins), 450) << "level 1 paid once";
}

// The three sizes share one height and differ in width. The last argument names each run by its
// size, such as 1280x720, so that a failure tells which screen it was.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, ::testing::Values(Screen{1280, 720}, Screen{1440, 720}, Screen{960, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

// The whole loop as --autoplay --races 2 plays it from a fresh install: menu, garage, level,
// race, reward, back to the menu on the garage, and again.
TEST(MenuSession, TwoRacesFromTheMenuPayTwoRewardsUnlockTwoLevelsAndEndTheRun) {
  scenetest::MenuSceneFixture menu(true);
  platform::AppOptions options;
  options.autoplay = true;
  options.races = 2;
  menu.Load(options);
  int frames = 0;
  // 20000 frames of 1/60 s are about 333 s of game time. The limit makes a session that gets stuck
  // fail at the assertion below instead of looping for ever.
  while (!menu.engine.isQuitRequested() && frames < 20000) {
    menu.engine.Step(1.0 / 60.0);
    ++frames;
  }
  ASSERT_TRUE(menu.engine.isQuitRequested()) << "still on " << menu.engine.activeSceneName();
  EXPECT_EQ(menu.engine.exitCode(), 0);
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  // 100 for level 1 and 150 for level 2, on a store that began without coins.
  EXPECT_EQ(store.GetInt(game::GameEnum::totalCoins), 100 + 150);
  EXPECT_EQ(store.GetInt(game::GameEnum::levelUnlocked), 3);
  EXPECT_EQ(store.GetString(game::GameEnum::vehiclePurchased), "10000");
  EXPECT_TRUE(menu.log.Contains("session: 2 races, coins 250, levelUnlocked 3"));
  // Counting both levels once shows that the second race moved on to level 2 and did not repeat
  // level 1.
  EXPECT_EQ(menu.log.Count("race: level 1 bike 1 complete"), 1);
  EXPECT_EQ(menu.log.Count("race: level 2 bike 1 complete"), 1);
  EXPECT_EQ(menu.log.Count("session: tap Play"), 1) << "the second time round the menu opened on the garage";
}

}  // namespace
