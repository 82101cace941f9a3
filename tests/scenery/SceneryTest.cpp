/*
 * Checks the moving and measuring extras of a race scene: drifting clouds, scrolling textures,
 * spinning props, the switch between 2D and 3D collision, and the frame counter. A test creates
 * its objects in the Build callback, keeps Refs to them, lets the engine run for a set time and
 * then reads the results off the components. Several tests also set the time scale to 0 to see
 * what stops with the game clock. That scale is set through a static call and not on the test's
 * own engine, so a test that changes it puts back 1 before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "scenery/Clouds.h"
#include "scenery/CollisionConverter.h"
#include "scenery/FPSHUD.h"
#include "scenery/MaterialOffset.h"
#include "scenery/RotateSceneObject.h"
#include "uimotion/MotionFixture.h"

namespace {

using platform::GameObject;
using platform::Ref;

// Gives these tests their own suite name; the engine, the log and the Build and Run helpers come
// from MotionFixture.
class Scenery : public motiontest::MotionFixture {};

TEST_F(Scenery, ACloudDriftsToItsRestingPlaceAndStays) {
  Ref<GameObject> cloud;
  Build([&](platform::Engine& e) {
    cloud = e.CreateGameObject("Cloud");
    cloud->transform().SetPosition({100.0f, 50.0f, 200.0f});
    cloud->AddComponent<game::Clouds>()->xOffSet = 10.0f;
  });
  const double frame = 1.0 / 60.0;
  engine.Step(frame);
  EXPECT_NEAR(cloud->transform().position().x - 100.0f, 0.83f, 0.01f);  // 5/60 of the way
  // Covering 5/60 of the remaining distance per frame leaves (11/12)^80 of it after 80 frames,
  // about 0.0095 of the 10 units, which is just inside the 109.99 bound.
  engine.StepFrames(79, frame);
  EXPECT_GT(cloud->transform().position().x, 109.99f);
  engine.StepFrames(600, frame);
  EXPECT_LE(cloud->transform().position().x, 110.0f);  // never past it
  EXPECT_EQ(glm::vec2(cloud->transform().position().y, cloud->transform().position().z), glm::vec2(50, 200));
  platform::Time::SetTimeScale(0.0f);
  const float x = cloud->transform().position().x;
  engine.StepFrames(10, frame);
  EXPECT_FLOAT_EQ(cloud->transform().position().x, x);
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(Scenery, ATextureScrollsWithTheGameClock) {
  Ref<platform::MeshRenderer> water;
  Build([&](platform::Engine& e) {
    water = e.CreateGameObject("Water")->AddComponent<platform::MeshRenderer>();
    water->gameObject().AddComponent<game::MaterialOffset>();
  });
  Run(10.0);
  // Ten seconds give 5.0, so the default speed is 0.5 per second along x. The offset grows past 1
  // and is not wrapped.
  EXPECT_NEAR(water->material().mainTextureOffset.x, 5.0f, 1e-4);
  EXPECT_FLOAT_EQ(water->material().mainTextureOffset.y, 0.0f);
  platform::Time::SetTimeScale(0.0f);
  Run(3.0);
  EXPECT_NEAR(water->material().mainTextureOffset.x, 5.0f, 1e-4);
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(Scenery, SpinsAboutTheWorldAxesOrItsOwnUpAxisPerPhysicsStep) {
  Ref<game::RotateSceneObject> world;
  Ref<game::RotateSceneObject> own;
  Build([&](platform::Engine& e) {
    world = e.CreateGameObject("Saw")->AddComponent<game::RotateSceneObject>();
    world->rot_speed_z = 90.0f;
    own = e.CreateGameObject("Fan")->AddComponent<game::RotateSceneObject>();
    own->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // its up axis now points along -x
    own->local = true;
    own->rot_speed_x = 45.0f;
    own->rot_speed_z = 1000.0f;  // not used in local mode
  });
  // At 90 degrees a second, one step of 0.02 s turns the saw by 1.8 degrees.
  Run(1.0);  // 50 physics steps of 20 ms
  EXPECT_NEAR(world->transform().eulerAngles().z, 90.0f, 1e-3);
  const glm::vec3 up = own->transform().up();
  EXPECT_NEAR(up.x, -1.0f, 1e-5);  // turning about up leaves up where it is
  // An object that did not turn at all would keep its up axis too, so forward is checked as well.
  // It starts along z and turns about the x axis, so 45 degrees give it a y part of 0.707; the
  // absolute value accepts either turning direction.
  const glm::vec3 forward = own->transform().forward();
  EXPECT_NEAR(std::abs(forward.y), std::sin(glm::radians(45.0f)), 1e-4);  // 45 degrees about it
  platform::Time::SetTimeScale(0.0f);
  Run(1.0);
  EXPECT_NEAR(world->transform().eulerAngles().z, 90.0f, 1e-3);
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(Scenery, CollisionConverterListsThePiecesAndSwitchesModes) {
  Ref<game::CollisionConverter> converter;
  std::vector<Ref<GameObject>> flats;
  Build([&](platform::Engine& e) {
    Ref<GameObject> level = e.CreateGameObject("Level");
    level->AddComponent<platform::Rigidbody2D>()->bodyType = platform::Rigidbody2D::BodyType::Static;
    for (int i = 0; i < 3; ++i) {
      Ref<GameObject> piece = e.CreateGameObject("Piece" + std::to_string(i), level.Get());
      piece->AddComponent<platform::MeshRenderer>();
      Ref<GameObject> flat = e.CreateGameObject("Flat", piece.Get());
      // Piece1 gets a Flat child without a collider. That causes the one missing-collider message,
      // while its mesh still counts: 3 mesh colliders against 2 flat pieces.
      if (i != 1) {
        flat->AddComponent<platform::BoxCollider2D>();
        flats.push_back(flat);
      }
    }
    e.CreateGameObject("Sign", level.Get());  // no mesh renderer: skipped
    converter = level->AddComponent<game::CollisionConverter>();
  });
  engine.Step(kFrameS);
  EXPECT_EQ(converter->MColliders.size(), 3u);
  EXPECT_EQ(converter->PCollisers.size(), 2u);
  EXPECT_EQ(log.Count("MISSING 2D COLLIDER -Piece1"), 1);
  EXPECT_EQ(converter->_in, "2D");
  for (auto& mesh : converter->MColliders) EXPECT_TRUE(mesh->enabled());  // created enabled

  converter->ConvertCollisionTo3D();
  EXPECT_EQ(converter->_in, "3D");
  // Each flat piece goes off as a whole object. The level also carries the converter, so there the
  // Rigidbody2D is disabled as a component.
  for (auto& flat : flats) EXPECT_FALSE(flat->activeSelf());
  for (auto& mesh : converter->MColliders) EXPECT_TRUE(mesh->enabled());
  EXPECT_FALSE(converter->GetComponent<platform::Rigidbody2D>()->enabled());
  converter->ConvertCollisionTo2D();
  EXPECT_EQ(converter->_in, "2D");
  for (auto& flat : flats) EXPECT_TRUE(flat->activeSelf());
  for (auto& mesh : converter->MColliders) EXPECT_FALSE(mesh->enabled());

  converter->GetAllObjects();  // a second collection lists everything again
  // The list is appended to and not cleared first: 3 entries plus the same 3 again make 6.
  EXPECT_EQ(converter->MColliders.size(), 6u);
}

TEST_F(Scenery, FrameCounterAveragesEachWindow) {
  Ref<platform::Text> label;
  Ref<game::FPSHUD> counter;
  Ref<game::FPSHUD> bare;
  Build([&](platform::Engine& e) {
    label = e.CreateGameObject("FPS")->AddComponent<platform::Text>();
    counter = label->gameObject().AddComponent<game::FPSHUD>();
    bare = e.CreateGameObject("NoLabel")->AddComponent<game::FPSHUD>();
  });
  // The rates are real ones, so half speed must still read 60. Red is expected at 25 and not at 50
  // or 60.
  const struct {
    const char* name;
    double frameS;
    float timeScale;
    const char* text;
    bool isRed;
  } cases[] = {{"25 fps", 0.04, 1.0f, "25 FPS", true},
               {"60 fps", 1.0 / 60.0, 1.0f, "60 FPS", false},
               {"60 fps at half speed", 1.0 / 60.0, 0.5f, "60 FPS", false},
               {"50 fps paused", 0.02, 0.0f, "50 FPS", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Time::SetTimeScale(c.timeScale);
    engine.StepSeconds(1.2, c.frameS);  // past the window that held the last case's frames
    // Cleared so that a text left from the warm-up cannot pass; the counter has to write a new
    // one.
    label->text.clear();
    engine.StepSeconds(1.05, c.frameS);  // a whole window, also at half speed
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color.r, c.isRed ? 1.0f : 0.0f);
  }
  platform::Time::SetTimeScale(1.0f);
  // Rewritten once per window: 0.5 s, which 25 frames a second fill after 13 frames.
  std::vector<int> writes;
  // Twelve frames of 0.04 s make 0.48 s, short of the window, and the thirteenth makes 0.52 s.
  // Sixty frames hold four full windows of 13, hence at least four writes. Only the gaps between
  // writes are compared, because the loop may begin in the middle of a window.
  for (int frame = 0; frame < 60; ++frame) {
    label->text.clear();
    engine.Step(0.04);
    if (!label->text.empty()) writes.push_back(frame);
  }
  ASSERT_GE(writes.size(), 4u);
  for (std::size_t i = 1; i < writes.size(); ++i) EXPECT_EQ(writes[i] - writes[i - 1], 13);

  EXPECT_TRUE(log.Contains("needs a Text component"));
  EXPECT_FALSE(bare->enabled());
}

TEST_F(Scenery, F3ShowsAndHidesTheFrameCounter) {
  Ref<GameObject> counter;
  Build([&](platform::Engine& e) {
    counter = e.CreateGameObject("FrameCounter");
    // The toggle sits on a separate root object, so hiding the counter does not deactivate the
    // toggle and the second press can bring the counter back.
    e.CreateGameObject("HUD")->AddComponent<game::FrameCounterToggle>()->counter = counter;
  });
  auto& input = platform::InputSystem::Of(engine);
  // The counter starts out shown, so the first press hides it. Key up gets a step of its own so
  // that the next key down is a new press, and the check after it shows that a release does not
  // toggle.
  for (bool expected : {false, true}) {
    input.InjectKeyDown(platform::KeyCode::F3);
    engine.Step(kFrameS);
    input.InjectKeyUp(platform::KeyCode::F3);
    engine.Step(kFrameS);
    EXPECT_EQ(counter->activeSelf(), expected);
  }
}

}  // namespace
