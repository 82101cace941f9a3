// The follow camera, the rider's poses and the on-screen controls' press feedback.

#include <gtest/gtest.h>

#include "game/Game.h"
#include "platform/render/Animator.h"
#include "platform/tween/iTween.h"
#include "platform/ui/PointerEvent.h"
#include "race/CharController.h"
#include "race/IngameButtonEffect.h"
#include "race/JoyStickTest.h"
#include "race/RaceFixture.h"

namespace racetest {
namespace {

using namespace platform;
using game::CamViews;

// Race tests here build their scene through RaceFixture, step it by fixed frames and compare the
// camera rig, the camera inside it and the rider's pose with expected values. The control tests
// further down need no race: ControlsFeedbackTest owns a bare engine, calls the pointer handlers
// directly and gives the scale a second to settle. Static game state outlives a single test, so
// both fixtures reset it in SetUp. Race settings have to be changed before LoadRace, which reads
// them while it builds.
TEST_F(RaceFixture, RigFollowsTheBikeAtItsOffsetsFromAFifthOfASecondOn) {
  setup.bikeStart = glm::vec2(3.0f, 0.81f);
  LoadRace();
  glm::vec3 rigStart = follow->transform().position();
  engine.StepFrames(5, kFrame);  // under 0.1 s: not following yet
  EXPECT_EQ(follow->transform().position(), rigStart);
  EXPECT_FALSE(follow->setPlyaerBike);
  // Five frames come to 0.083 s and seven to 0.117 s, so the checks before and after this step sit
  // on either side of the 0.1 s mark.
  engine.StepFrames(2, kFrame);
  ASSERT_TRUE(follow->setPlyaerBike);
  glm::vec3 bikeAt = bike().root->transform().position();
  glm::vec3 rig = follow->transform().position();
  EXPECT_FLOAT_EQ(rig.x, bikeAt.x);
  EXPECT_FLOAT_EQ(rig.y, bikeAt.y + 5.0f);
  EXPECT_FLOAT_EQ(rig.z, bikeAt.z - 5.0f);
}

TEST_F(RaceFixture, CameraGlidesAFixedFractionOfTheWayToEachView) {
  LoadRace();
  engine.StepFrames(1, kFrame);
  Transform& cam = mainCam->transform();
  ASSERT_EQ(cam.localPosition(), glm::vec3(1.0f, -2.0f, -6.0f));

  follow->cameraViews = CamViews::farView;  // toward (1, -2, -30)
  engine.StepFrames(1, kFrame);
  // One frame covers 5 * dt of the remaining way: 5/60 of the 24 units from -6 to -30 is 2, which
  // puts z at -8.
  EXPECT_NEAR(cam.localPosition().z, -6.0f - 24.0f * 5.0f / 60.0f, 1e-3f);
  follow->cameraViews = CamViews::closeUpView;  // toward (0, -2, 0); a long frame lands on it
  // Here 5 * 0.25 gives 1.25, more than the whole way, so the exact comparison holds only if the
  // fraction is capped at 1 and the camera does not overshoot.
  engine.Step(0.25);
  EXPECT_EQ(cam.localPosition(), glm::vec3(0.0f, -2.0f, 0.0f));
  follow->cameraViews = CamViews::defaultView;
  engine.Step(0.25);
  EXPECT_EQ(cam.localPosition(), glm::vec3(1.0f, -2.0f, -6.0f));
}

TEST_F(RaceFixture, RiderPosesFollowRequestsOnlyWhileTheBikeAsksForThem) {
  LoadRace();
  engine.StepFrames(1, kFrame);
  // The fixture's rider has neither an animator nor a pose component, so both are added here and
  // get one frame to start.
  Ref<GameObject> rider = bike().controller->bikeManChar;
  Ref<Animator> animator = rider->AddComponent<Animator>();
  Ref<game::CharController> pose = rider->AddComponent<game::CharController>();
  engine.StepFrames(1, kFrame);
  ASSERT_EQ(game::CharController::obj, pose);

  pose->LeanBackWard();  // the bike clears needCharAnimation when it sets up
  EXPECT_EQ(animator->GetInteger("CharPoseNo"), 0);
  bike().controller->needCharAnimation = true;
  // Each value differs from the one before it (0, then 1, 2, 3, -1, 0), so a request that did
  // nothing could not pass on a leftover value.
  const struct {
    void (game::CharController::*request)();
    int value;
  } requests[] = {{&game::CharController::LeanForward, 1},
                  {&game::CharController::LeanBackWard, 2},
                  {&game::CharController::RidePose, 3},
                  {&game::CharController::ResetAnim, -1},
                  {&game::CharController::LeanNormal, 0}};
  for (const auto& r : requests) {
    (pose.Get()->*r.request)();
    EXPECT_EQ(animator->GetInteger("CharPoseNo"), r.value);
    EXPECT_EQ(pose->currentPose, r.value);
  }

  bike().controller->needCharAnimation = false;
  pose->Randomanim();  // not gated; again every 3 s
  // The first pass checks the direct call, the next three the repeats, each 3 s apart. The pose is
  // random, so only its range and its match with the animator can be tested.
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(pose->currentPose, 0);
    EXPECT_LE(pose->currentPose, 2);
    EXPECT_EQ(animator->GetInteger("CharPoseNo"), pose->currentPose);
    EXPECT_TRUE(pose->IsInvoking("Randomanim"));
    engine.StepSeconds(3.0, kFrame);
  }
}

class ControlsFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override { game::ResetStatics(); }

  Ref<GameObject> Control(const std::string& name) {
    Ref<GameObject> control = engine.CreateGameObject(name);
    // 0.8 is the resting scale that both kinds of control return to on release.
    control->transform().SetLocalScale(glm::vec3(0.8f));
    return control;
  }
  static float ScaleX(const GameObject* object) { return object->transform().localScale().x; }

  Engine engine;
  PointerEvent press{};
};

TEST_F(ControlsFeedbackTest, ButtonEffectShrinksWhileHeldAndSettlesAt0Point8) {
  Ref<GameObject> button = Control("ForwardInput");
  Ref<game::IngameButtonEffect> effect = button->AddComponent<game::IngameButtonEffect>();
  effect->OnPointerDown(press);
  engine.StepSeconds(1.0, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(ScaleX(button.Get()), 0.6f);
  EXPECT_FLOAT_EQ(button->transform().localScale().z, 0.8f);  // z is left alone
  effect->OnPointerUp(press);
  engine.StepSeconds(1.0, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(ScaleX(button.Get()), 0.8f);
}

TEST_F(ControlsFeedbackTest, JoystickLayoutControlsSwitchOffAndButtonsGrowWhileHeld) {
  // The flags are set inside the scene builder because the component acts on them during the load:
  // no frame runs before the checks below.
  engine.RegisterScene("Controls", 5, [](Engine& e) {
    const struct {
      const char* name;
      bool isJouStick;
      bool isNone;
    } controls[] = {{"Stick", true, false}, {"SharedStick", true, true}, {"Button", false, false}};
    for (const auto& c : controls) {
      Ref<GameObject> control = e.CreateGameObject(c.name);
      control->transform().SetLocalScale(glm::vec3(0.8f));
      auto layout = control->AddComponent<game::JoyStickTest>();
      layout->isJouStick = c.isJouStick;
      layout->isNone = c.isNone;
    }
  });
  engine.LoadScene("Controls");
  engine.ApplyPendingSceneLoad();
  EXPECT_EQ(engine.Find("Stick"), nullptr);  // switched itself off
  // A joystick control with isNone set stays on, unlike the plain stick.
  ASSERT_NE(engine.Find("SharedStick"), nullptr);
  GameObject* button = engine.Find("Button");
  ASSERT_NE(button, nullptr);

  auto feedback = button->GetComponent<game::JoyStickTest>();
  feedback->OnPointerDown(press);
  engine.StepSeconds(1.0, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
  feedback->OnPointerUp(press);
  engine.StepSeconds(1.0, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(ScaleX(button), 0.8f);
}

}  // namespace
}  // namespace racetest
