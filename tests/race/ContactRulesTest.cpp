// Contacts and trigger zones: hazards, camera zones, the finish line.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/iTween.h"
#include "race/BikeCollisionTest.h"
#include "race/RaceFixture.h"

namespace racetest {
namespace {

using namespace platform;
using game::CamViews;

Ref<GameObject> Zone(Engine& e, const std::string& tag, glm::vec2 at, glm::vec2 size, bool isTrigger) {
  Ref<GameObject> zone = e.CreateGameObject(tag + "Zone");
  zone->SetTag(tag);
  zone->transform().SetPosition(glm::vec3(at, 0.0f));
  Ref<BoxCollider2D> box = zone->AddComponent<BoxCollider2D>();
  box->size = size;
  box->isTrigger = isTrigger;
  return zone;
}

struct HazardCase {
  const char* label;
  bool isTrigger;
};

class HazardTest : public RaceFixture, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(HazardTest, TouchingAPathHazardFailsTheLevel) {
  StartRacing();
  ASSERT_FALSE(race().levelFailedPage->activeSelf());
  // A spike bar overlapping the front of the bike's body.
  glm::vec2 at = glm::vec2(bike().body->position().x + 0.9f, bike().body->position().y);
  Zone(engine, "Path", at, glm::vec2(0.6f, 0.3f), GetParam().isTrigger);
  engine.StepFrames(3, kStep);
  EXPECT_TRUE(race().levelFailedPage->activeSelf());
  EXPECT_TRUE(log.Contains("hazard PathZone"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HazardTest,
                         ::testing::Values(HazardCase{"solid", false}, HazardCase{"trigger", true}),
                         [](const ::testing::TestParamInfo<HazardCase>& info) { return std::string(info.param.label); });

TEST_F(RaceFixture, CameraZonesSwitchTheViewAndEachEntryReturnsToDefault4SecondsLater) {
  StartRacing();
  Ref<GameObject> far = Zone(engine, "FarView", glm::vec2(500.0f, 50.0f), glm::vec2(1.0f), true);
  Ref<GameObject> close = Zone(engine, "CloseUpView", glm::vec2(520.0f, 50.0f), glm::vec2(1.0f), true);
  engine.StepFrames(1, kFrame);
  auto sensor = bike().root->GetComponent<game::BikeCollisionTest>();

  sensor->OnTriggerEnter2D(*far->GetComponent<Collider2D>());
  EXPECT_EQ(follow->cameraViews, CamViews::farView);
  engine.StepSeconds(3.0, kFrame);
  sensor->OnTriggerEnter2D(*close->GetComponent<Collider2D>());
  EXPECT_EQ(follow->cameraViews, CamViews::closeUpView);
  engine.StepSeconds(0.98, kFrame);
  EXPECT_EQ(follow->cameraViews, CamViews::closeUpView);
  engine.StepSeconds(0.04, kFrame);  // 4 s after the far zone
  EXPECT_EQ(follow->cameraViews, CamViews::defaultView);

  follow->cameraViews = CamViews::farView;  // only the close-up's own return is left
  engine.StepSeconds(2.94, kFrame);
  EXPECT_EQ(follow->cameraViews, CamViews::farView);
  engine.StepSeconds(0.06, kFrame);  // 7 s
  EXPECT_EQ(follow->cameraViews, CamViews::defaultView);
}

TEST_F(RaceFixture, FinishLineTakesTheControlsSwingsTheCameraAndOpensThePageASecondLater) {
  setup.finishLineX = 4.0f;
  StartRacing();
  Press("ForwardInput");
  int frames = 0;
  while (bike().controller->enableControlls && frames < 300) {
    engine.StepFrames(1, kStep);
    ++frames;
  }
  ASSERT_FALSE(bike().controller->enableControlls) << "never reached the line";
  EXPECT_EQ(iTween::Count(mainCam->gameObject()), 1);
  EXPECT_TRUE(finishEffect->activeSelf());
  EXPECT_FALSE(race().levelCompletePage->activeSelf());
  Ref<GameObject> controls = &bike().controller->UICamera->gameObject();
  EXPECT_TRUE(controls->activeSelf());

  engine.StepSeconds(0.98, kStep);
  EXPECT_FALSE(race().levelCompletePage->activeSelf());
  engine.StepSeconds(0.04, kStep);
  EXPECT_TRUE(race().levelCompletePage->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(iTween::Count(mainCam->gameObject()), 0);

  // Bouncing back across the line runs every step again.
  auto trigger = finishLine->GetComponent<game::LevelCompleteTrigger>();
  race().levelCompletePage->SetActive(false);
  trigger->OnTriggerEnter2D(*bike().root->GetComponent<Collider2D>());
  EXPECT_TRUE(trigger->IsInvoking("ShowLevelComplete"));
  EXPECT_EQ(iTween::Count(mainCam->gameObject()), 1);
  engine.StepSeconds(1.02, kStep);
  EXPECT_TRUE(race().levelCompletePage->activeSelf());
}

TEST_F(RaceFixture, OnlyAColliderTaggedPlayerFinishes) {
  setup.finishLineX = 6.0f;
  StartRacing();
  Ref<GameObject> crate = engine.CreateGameObject("Crate");
  crate->transform().SetPosition(glm::vec3(setup.finishLineX, 1.0f, 0.0f));
  crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<BoxCollider2D>()->size = glm::vec2(0.5f);
  engine.StepSeconds(1.5, kStep);
  EXPECT_TRUE(bike().controller->enableControlls);
  EXPECT_FALSE(finishEffect->activeSelf());
  EXPECT_FALSE(finishLine->GetComponent<game::LevelCompleteTrigger>()->IsInvoking("ShowLevelComplete"));
}

}  // namespace
}  // namespace racetest
