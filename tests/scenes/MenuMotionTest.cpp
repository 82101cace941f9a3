#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "menus/PageHandler.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"
#include "platform/tween/Graphic.h"
#include "race/RacePause.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuSceneFixture.h"
#include "scenes/PageMotion.h"
#include "scenes/RaceSceneFixture.h"
#include "uimotion/PingPong.h"

namespace {

using game::PageHandler;
using game::PageMotion;
using platform::GameObject;
using platform::Ref;

// Where an object sits, how big it is and how visible, as far as an entrance changes any of it.
struct Pose {
  glm::vec3 position;
  glm::vec3 scale;
  float alpha;
};
using Layout = std::vector<std::pair<Ref<GameObject>, Pose>>;

Pose PoseOf(const GameObject& object) {
  float alpha = 1.0f;
  for (const Ref<platform::Graphic>& graphic : object.GetComponents<platform::Graphic>()) {
    alpha *= graphic->crossFadeAlpha();
  }
  return {object.transform().localPosition(), object.transform().localScale(), alpha};
}

void Record(GameObject& object, Layout& layout) {
  layout.emplace_back(Ref<GameObject>(&object), PoseOf(object));
  for (GameObject* child : object.children()) Record(*child, layout);
}

Layout Snapshot(GameObject* page) {
  Layout layout;
  EXPECT_NE(page, nullptr);
  if (page != nullptr) Record(*page, layout);
  return layout;
}

bool IsAt(const GameObject& object, const Pose& pose) {
  const Pose now = PoseOf(object);
  return glm::all(glm::lessThan(glm::abs(now.position - pose.position), glm::vec3(1e-3f))) &&
         glm::all(glm::lessThan(glm::abs(now.scale - pose.scale), glm::vec3(1e-4f))) &&
         std::abs(now.alpha - pose.alpha) < 1e-4f;
}

// The shown objects of a page that are not where the page was built to have them; what pulses
// for ever (PLAY's caption, the loading text) is left out.
std::vector<std::string> OffTheirPlace(const Layout& layout, const std::vector<std::string>& exempt = {}) {
  std::vector<std::string> off;
  for (const auto& [object, pose] : layout) {
    if (!object || !object->activeInHierarchy() || object->GetComponent<game::PingPong>()) continue;
    if (std::find(exempt.begin(), exempt.end(), object->name()) != exempt.end()) continue;
    if (object->name() == "Text" && object->parent() != nullptr && object->parent()->name() == "LoadingPage") continue;
    if (!IsAt(*object, pose)) off.push_back(object->name());
  }
  return off;
}

const Pose* BuiltPose(const Layout& layout, const GameObject& object) {
  for (const auto& [at, pose] : layout) {
    if (at.Get() == &object) return &pose;
  }
  return nullptr;
}

// The menu scene loaded as a player gets it, with every page's layout recorded as the builders
// made it: inside the builder, before anything woke and before any entrance moved a thing.
class MenuMotionTest : public ::testing::Test {
 protected:
  static constexpr const char* kMenuPages[] = {"MenuPage", "UpgradePage", "LevelSelectionPage", "SettingsPage"};
  static constexpr const char* kPopups[] = {"LoadingPage", "MenuAd", "MoreGamesPopup", "ExitPage"};

  MenuMotionTest() {
    menu.engine.RegisterScene("MenuAsBuilt", 9, [this](platform::Engine& engine) {
      game::LoadingScene::BuildSurvivor(engine);
      game::MainMenuScene::Build(engine);
      for (const char* page : kMenuPages) built[page] = Snapshot(engine.Find("MenuCanvas")->FindChild(page));
      for (const char* popup : kPopups) built[popup] = Snapshot(Survivor(popup));
    });
    menu.engine.LoadScene("MenuAsBuilt");
    menu.engine.ApplyPendingSceneLoad();
  }

  // The survivor's own: the menu scene has a loading page of its own.
  GameObject* Survivor(const std::string& name) const { return menu.engine.Find("AdsetupCanvas")->FindChild(name); }
  GameObject* PageNamed(const std::string& name) const {
    for (const char* page : kMenuPages) {
      if (name == page) return menu.Find(name);
    }
    return Survivor(name);
  }
  void HideAll() {
    for (const char* page : kMenuPages) menu.Find(page)->SetActive(false);
    for (const char* popup : kPopups) Survivor(popup)->SetActive(false);
  }

  scenetest::MenuSceneFixture menu;
  std::map<std::string, Layout> built;
};

// Each page enters with motion every time it is shown, also when a show is cut short and the page
// comes again mid-entrance, and is exactly as laid out once kLongestEntranceS has passed. The
// exit page stops game time: its entrance plays through all the same.
TEST_F(MenuMotionTest, EveryPageEntersOnEachShowAndComesToRestAsLaidOut) {
  EXPECT_FALSE(menu.log.Contains("to animate")) << "a page element was renamed or moved and lost its motion";
  PageHandler& pages = *PageHandler::_instance;
  const auto activate = [this](const char* name) { return [this, name] { Survivor(name)->SetActive(true); }; };
  struct Case {
    const char* page;
    std::function<void()> open;
    std::vector<std::string> moving;  // in motion on the first frame
    bool stopsTime = false;
    std::vector<std::string> placedByPage{};  // moved by the page's own logic, not by its entrance
    double restS = PageMotion::kLongestEntranceS;
  };
  const std::vector<Case> cases = {
      {"MenuPage", [&] { pages.Open_Menu(); }, {"Title", "Tagline", "Play", "FreeGift", "CoinBalance"}},
      {"UpgradePage",
       [&] { pages.Open_Upgrade(); },
       {"Back", "Title", "NextCar", "BikeCard", "PriceTag", "CarSelect"},
       false,
       {"Note"}},
      {"LevelSelectionPage",
       [&] { pages.Open_LevelSelection(); },
       {"BackBtn", "Level1", "Level10", "PlayLatest"},
       false,
       {},
       1.5},  // the cards grow by the level selection's own rule: the tenth ends at 1.41 s,
      {"SettingsPage", [&] { pages.Open_Settings(); }, {"SettingsClose", "Card", "GhostCard", "Done"}},
      {"LoadingPage", activate("LoadingPage"), {"Title"}},
      {"MenuAd", activate("MenuAd"), {"Card", "Card/CloseBtn"}},
      {"MoreGamesPopup", activate("MoreGamesPopup"), {"Card/MoreGamesBtn1", "Card/MoreGamesBtn2"}},
      {"ExitPage", activate("ExitPage"), {"Card", "Card/ExitAdImage", "Card/No"}, true},
  };
  for (const Case& c : cases) {
    const Layout& layout = built.at(c.page);
    for (int show = 1; show <= 2; ++show) {
      SCOPED_TRACE(std::string(c.page) + ", show " + std::to_string(show));
      HideAll();
      menu.Frames(1);
      c.open();
      menu.Frames(1);
      GameObject* page = PageNamed(c.page);
      ASSERT_TRUE(page != nullptr && page->activeInHierarchy());
      for (const std::string& path : c.moving) {
        GameObject* object = page->FindChild(path);
        ASSERT_TRUE(object != nullptr && object->activeInHierarchy()) << path;
        const Pose* pose = BuiltPose(layout, *object);
        ASSERT_NE(pose, nullptr) << path;
        EXPECT_FALSE(IsAt(*object, *pose)) << path << " shows at rest from the start";
      }
      if (show == 2) {
        // Cut short and shown again: nothing may be left where the first entrance had it.
        menu.Step(0.2);
        page->SetActive(false);
        c.open();
      }
      menu.Step(c.restS);
      if (c.stopsTime) {
        EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
      }
      EXPECT_EQ(OffTheirPlace(layout, c.placedByPage), std::vector<std::string>{});
    }
  }
  HideAll();
}

// Enter (through the focus, no hit test) presses the focused button while it is still growing:
// PLAY on the main menu leads on to the garage; NO on the exit page closes it at time scale 0.
TEST_F(MenuMotionTest, AButtonPressedByKeyMidEntranceActs) {
  platform::InputSystem& input = platform::InputSystem::Of(menu.engine);
  const auto enter = [&] {
    input.InjectKeyDown(platform::KeyCode::Return);
    menu.Frames(1);
    input.InjectKeyUp(platform::KeyCode::Return);
    menu.Frames(1);
  };
  PageHandler& pages = *PageHandler::_instance;
  pages.Open_Menu();
  menu.Frames(6);
  ASSERT_LT(menu.Find("MenuPage", "Play")->transform().localScale().x, 0.5f) << "PLAY has not grown yet";
  enter();
  menu.Step(0.5);  // the dispatcher's delay
  EXPECT_TRUE(pages.upgradePage->activeSelf());
  EXPECT_FALSE(pages.menuPage->activeSelf());

  GameObject& exit = *Survivor("ExitPage");
  exit.SetActive(true);
  menu.Frames(12);
  ASSERT_LT(exit.FindChild("Card/No")->transform().localScale().x, 0.9f);
  enter();
  EXPECT_FALSE(exit.activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

// The pause stops game time; its card and buttons grow in on real time and come to rest.
TEST(PauseMotion, ThePausePageEntersWhileGameTimeStandsStill) {
  scenetest::RaceSceneFixture race;
  race.Load({});
  ASSERT_TRUE(game::RacePause::_instance);
  game::RacePause& pause = *game::RacePause::_instance.Get();
  const Layout layout = Snapshot(pause.pausePage.Get());
  for (int show = 1; show <= 2; ++show) {
    SCOPED_TRACE(show);
    pause.Pause();
    ASSERT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    race.engine.StepFrames(1);
    EXPECT_FALSE(IsAt(*pause.pausePage->FindChild("Card"), *BuiltPose(layout, *pause.pausePage->FindChild("Card"))));
    race.engine.StepSeconds(PageMotion::kLongestEntranceS);
    EXPECT_EQ(OffTheirPlace(layout), std::vector<std::string>{});
    pause.Resume();
    race.engine.StepFrames(2);
  }
}

}  // namespace
