#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MenuSceneFixture.h"
#include "RaceSceneFixture.h"
#include "menus/PageHandler.h"
#include "platform/render/RenderSystem.h"
#include "race/RacePause.h"

// The game's own screens at rest: the menu pages and the race's pause page stop being drawn once
// their motion is over, every frame left undrawn would have been drawn the same (the renderer
// builds it anyway and compares), and the screen shows what a full redraw gives.
namespace {

std::vector<std::uint32_t> Shown(platform::RenderSystem& render) {
  std::vector<std::uint32_t> pixels;
  const glm::ivec2 size = render.screenSize();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) pixels.push_back(render.ReadPixel(x, y));
  }
  return pixels;
}

// Some frames at rest go undrawn, and what is shown then is a full redraw's picture.
void ExpectRestingAndExact(platform::Engine& engine, const char* what) {
  platform::RenderSystem& render = platform::RenderSystem::Of(engine);
  const std::uint64_t drawn = render.drawnFrameCount();
  engine.StepFrames(30);
  EXPECT_LT(render.drawnFrameCount(), drawn + 3) << what;
  const std::vector<std::uint32_t> shown = Shown(render);
  render.DrawFrame();
  EXPECT_TRUE(shown == Shown(render)) << what;
  EXPECT_EQ(render.missedRedrawCount(), 0u) << what;
}

TEST(StillScreen, MenuPagesAtRest) {
  scenetest::MenuSceneFixture menu;
  platform::RenderSystem& render = platform::RenderSystem::Of(menu.engine);
  ASSERT_TRUE(render.OpenHeadless(320, 180));
  render.SetVerifyingSkips(true);
  menu.Load();
  menu.Step(3.0);
  ExpectRestingAndExact(menu.engine, "menu");
  game::PageHandler::_instance->Open_Upgrade();
  menu.Step(2.0);
  ExpectRestingAndExact(menu.engine, "garage");
  menu.Press("UpgradePage", "NextCar");
  menu.Step(2.0);
  ExpectRestingAndExact(menu.engine, "next bike");
  game::PageHandler::_instance->Open_LevelSelection();
  menu.Step(2.0);
  ExpectRestingAndExact(menu.engine, "levels");
}

TEST(StillScreen, RacePausePageAtRest) {
  scenetest::RaceSceneFixture race;
  platform::RenderSystem& render = platform::RenderSystem::Of(race.engine);
  ASSERT_TRUE(render.OpenHeadless(320, 180));
  render.SetVerifyingSkips(true);
  platform::AppOptions options;
  options.level = 1;
  options.bike = 1;
  options.autoplay = true;
  race.Load(options);
  race.engine.StepSeconds(9.0);  // riding
  EXPECT_TRUE(render.didDrawLastFrame());
  game::RacePause::_instance->Pause();
  race.engine.StepSeconds(1.5);  // the page has come in
  ExpectRestingAndExact(race.engine, "paused");
  game::RacePause::_instance->Resume();
  race.engine.StepFrames(10);
  EXPECT_TRUE(render.didDrawLastFrame());
  EXPECT_EQ(render.missedRedrawCount(), 0u);
}

}  // namespace
