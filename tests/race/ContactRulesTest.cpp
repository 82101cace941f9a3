// Contacts and trigger zones: hazards, camera zones, the finish line.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/iTween.h"
#include "race/BikeCollisionTest.h"
#include "race/RaceFixture.h"

namespace racetest {
namespace {

using namespace platform;
using game::CamViews;

// Adds no Rigidbody2D, so nothing here moves the zone once it is placed. The object's name is the
// tag plus "Zone", and the hazard test looks for that name in the log ("hazard PathZone").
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

// The same overlap is run once as a solid box and once as a trigger, so both ways of touching a
// hazard must end in the failed page and the log line.
TEST_P(HazardTest, TouchingAPathHazardFailsTheLevel) {
  StartRacing();
  // Shows that the page starts closed, so finding it open later can be put down to the hazard.
  ASSERT_FALSE(race().levelFailedPage->activeSelf());
  // A spike bar overlapping the front of the bike's body.
  glm::vec2 at = glm::vec2(bike().body->position().x + 0.9f, bike().body->position().y);
  // The box spans 0.6 to 1.2 ahead of the body's position and 0.15 above and below it.
  Zone(engine, "Path", at, glm::vec2(0.6f, 0.3f), GetParam().isTrigger);
  engine.StepFrames(3, kStep);
  EXPECT_TRUE(race().levelFailedPage->activeSelf());
  EXPECT_TRUE(log.Contains("hazard PathZone"));
}

// The label becomes the end of the test's name, so labels must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, HazardTest, ::testing::Values(HazardCase{"solid", false}, HazardCase{"trigger", true}),
                         [](const ::testing::TestParamInfo<HazardCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(RaceFixture, CameraZonesSwitchTheViewAndEachEntryReturnsToDefault4SecondsLater) {
  StartRacing();
  // Both zones lie at x 500 and beyond, far from the bike's start, so no physical contact disturbs
  // the timing. The entries are made by calling the sensor directly.
  Ref<GameObject> far = Zone(engine, "FarView", glm::vec2(500.0f, 50.0f), glm::vec2(1.0f), true);
  Ref<GameObject> close = Zone(engine, "CloseUpView", glm::vec2(520.0f, 50.0f), glm::vec2(1.0f), true);
  engine.StepFrames(1, kFrame);
  auto sensor = bike().root->GetComponent<game::BikeCollisionTest>();

  sensor->OnTriggerEnter2D(*far->GetComponent<Collider2D>());
  EXPECT_EQ(follow->cameraViews, CamViews::farView);
  engine.StepSeconds(3.0, kFrame);
  // Entered at 3 s, while the far zone's return to default is still due at 4 s. A new entry
  // neither cancels nor delays the earlier return.
  sensor->OnTriggerEnter2D(*close->GetComponent<Collider2D>());
  EXPECT_EQ(follow->cameraViews, CamViews::closeUpView);
  // Now about 3.98 s after the far entry, just short of its return.
  engine.StepSeconds(0.98, kFrame);
  EXPECT_EQ(follow->cameraViews, CamViews::closeUpView);
  engine.StepSeconds(0.04, kFrame);  // 4 s after the far zone
  EXPECT_EQ(follow->cameraViews, CamViews::defaultView);

  follow->cameraViews = CamViews::farView;  // only the close-up's own return is left
  // Reaches about 6.96 s. The view set by hand must hold until the close-up's return at 3 + 4 = 7
  // s.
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
  // The trigger clears enableControlls, which ends the loop. The cap of 300 steps of 0.02 s (6 s)
  // keeps a bike that never arrives from hanging the test.
  while (bike().controller->enableControlls && frames < 300) {
    engine.StepFrames(1, kStep);
    ++frames;
  }
  ASSERT_FALSE(bike().controller->enableControlls) << "never reached the line";
  // One tween on the camera's object is the swing to the finish view. It must be gone once the
  // page is open.
  EXPECT_EQ(iTween::Count(mainCam->gameObject()), 1);
  EXPECT_TRUE(finishEffect->activeSelf());
  EXPECT_FALSE(race().levelCompletePage->activeSelf());
  Ref<GameObject> controls = &bike().controller->UICamera->gameObject();
  EXPECT_TRUE(controls->activeSelf());

  // The page is due 1 s after the crossing: still closed at 0.98 s, open at 1.02 s.
  engine.StepSeconds(0.98, kStep);
  EXPECT_FALSE(race().levelCompletePage->activeSelf());
  engine.StepSeconds(0.04, kStep);
  EXPECT_TRUE(race().levelCompletePage->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(iTween::Count(mainCam->gameObject()), 0);

  // Bouncing back across the line runs every step again.
  auto trigger = finishLine->GetComponent<game::LevelCompleteTrigger>();
  // Closed by hand so that the second opening can be seen.
  race().levelCompletePage->SetActive(false);
  trigger->OnTriggerEnter2D(*bike().root->GetComponent<Collider2D>());
  EXPECT_TRUE(trigger->IsInvoking("ShowLevelComplete"));
  EXPECT_EQ(iTween::Count(mainCam->gameObject()), 1);
  engine.StepSeconds(1.02, kStep);
  EXPECT_TRUE(race().levelCompletePage->activeSelf());
}

TEST_F(RaceFixture, TheCameraHoldsTheFinishViewWhileTheResultPageIsUp) {
  setup.finishLineX = 8.0f;
  StartRacing();
  Press("ForwardInput");
  // The follow rig is stepped at 60 frames a second here, so the cap of 300 frames is 5 s.
  for (int frame = 0; bike().controller->enableControlls && frame < 300; ++frame) {
    engine.StepFrames(1, kFrame);
  }
  ASSERT_FALSE(bike().controller->enableControlls) << "never reached the line";
  engine.StepSeconds(1.02, kFrame);
  ASSERT_TRUE(race().levelCompletePage->activeSelf());
  // Read once, then used for both comparisons: just after the swing, and 4 s later, when a follow
  // rig still at work would have pulled the camera away.
  glm::vec3 view = finishView->transform().position();
  EXPECT_LT(glm::distance(mainCam->transform().position(), view), 1e-3f);
  engine.StepSeconds(4.0, kFrame);
  EXPECT_LT(glm::distance(mainCam->transform().position(), view), 1e-3f) << "glided back behind the bike";
}

TEST_F(RaceFixture, OnlyAColliderTaggedPlayerFinishes) {
  setup.finishLineX = 6.0f;
  StartRacing();
  // The crate gets no tag. It falls through the line under its own Rigidbody2D while no control is
  // pressed, so the bike stays away and the crate alone can set the trigger off.
  Ref<GameObject> crate = engine.CreateGameObject("Crate");
  crate->transform().SetPosition(glm::vec3(setup.finishLineX, 1.0f, 0.0f));
  crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<BoxCollider2D>()->size = glm::vec2(0.5f);
  engine.StepSeconds(1.5, kStep);
  EXPECT_TRUE(bike().controller->enableControlls);
  EXPECT_FALSE(finishEffect->activeSelf());
  EXPECT_FALSE(finishLine->GetComponent<game::LevelCompleteTrigger>()->IsInvoking("ShowLevelComplete"));
}

// Counts what begins touching its object.
class ContactProbe : public Component {
 public:
  int touches = 0;

  // Solid and trigger contacts go into one count, so the same probe serves both kinds of zone.
  void OnCollisionEnter2D(const Collision2D& /*collision*/) override { ++touches; }
  void OnTriggerEnter2D(Collider2D& /*other*/) override { ++touches; }
};

// The first live flying copy named name: a scene root, unlike the bike's own part.
Ref<GameObject> WreckPiece(Engine& e, const std::string& name) {
  // Takes the first match in the engine's order and gives an empty Ref when there is none, which
  // the caller must check.
  for (GameObject* object : e.AllObjects()) {
    if (object->name() == name && object->parent() == nullptr && object->activeInHierarchy()) {
      return object;
    }
  }
  return nullptr;
}

struct PieceCase {
  const char* label;
  const char* tag;
  bool isTrigger;
};

class WreckPieceTest : public RaceFixture, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(WreckPieceTest, AFlyingWheelOfTheWreckNeitherFailsTheLevelNorSwitchesTheView) {
  const PieceCase& c = GetParam();
  // Without ground or gravity the thrown pieces neither fall nor bounce, so the wheel is still in
  // free flight when the zone is put around it.
  setup.hasGround = false;
  Physics2D::SetGravity(glm::vec2(0.0f));
  StartRacing();
  bike().controller->DestroyBike();
  engine.StepSeconds(0.5, kFrame);  // thrown clear of the hidden bike
  Ref<GameObject> wheel = WreckPiece(engine, "coll_front_wheel");
  ASSERT_TRUE(wheel);
  glm::vec2 at(wheel->transform().position());
  // The zone is 0.8 wide, so its corners reach under 0.6 from its centre. With the hidden bike's
  // wheel over 1.5 away, a touch comes from the flying piece and not from that wheel.
  ASSERT_GT(glm::distance(at, bike().frontWheel->position()), 1.5f);

  Ref<ContactProbe> probe = Zone(engine, c.tag, at, glm::vec2(0.8f), c.isTrigger)->AddComponent<ContactProbe>();
  engine.StepFrames(3, kStep);
  // Without a real contact the two expectations below would hold for no reason.
  ASSERT_GT(probe->touches, 0) << "the piece never reached the zone";
  EXPECT_FALSE(race().levelFailedPage->activeSelf());
  EXPECT_EQ(follow->cameraViews, CamViews::defaultView);
  // Gravity is set through a static call rather than on this fixture's engine, so the usual value
  // is put back.
  Physics2D::SetGravity(glm::vec2(0.0f, -9.81f));
}

INSTANTIATE_TEST_SUITE_P(Zones, WreckPieceTest,
                         ::testing::Values(PieceCase{"solidHazard", "Path", false},
                                           PieceCase{"hazardZone", "Path", true}, PieceCase{"farView", "FarView", true},
                                           PieceCase{"closeUpView", "CloseUpView", true}),
                         [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.label); });

TEST_F(RaceFixture, AWreckedBikeNeitherFinishesNorSwitchesTheViewUntilItIsBack) {
  // Throttle held through a wreck at the start: the hidden bike rides through a far-view zone and
  // over the line unseen. Neither counts; put back where it crashed, the bike must ride them again.
  setup.finishLineX = 16.0f;
  StartRacing();
  // Spans x 7 to 9 and y -1 to 5, across the path between the start and the line at 16.
  Zone(engine, "FarView", glm::vec2(8.0f, 2.0f), glm::vec2(2.0f, 6.0f), true);
  const float crashX = bike().body->position().x;
  Press("ForwardInput");
  bike().controller->DestroyBike();
  float farthest = crashX;
  bool switched = false;
  for (int frame = 0; bike().controller->isWrecked() && frame < 400; ++frame) {
    engine.StepFrames(1, kStep);
    // The furthest point has to be kept as it happens, because the reset moves the body back to
    // the crash.
    farthest = std::max(farthest, bike().body->position().x);
    // Sampled after each step, since a view that switched could be back at default by the end of
    // the loop.
    switched = switched || follow->cameraViews != CamViews::defaultView;
  }
  ASSERT_FALSE(bike().controller->isWrecked()) << "never put back";
  // Proves that the unseen bike passed x 17, beyond the line. Otherwise the checks below would
  // show nothing.
  ASSERT_GT(farthest, setup.finishLineX + 1.0f) << "the hidden bike never crossed the line";
  EXPECT_FALSE(switched);
  EXPECT_TRUE(bike().controller->enableControlls);
  EXPECT_FALSE(finishLine->GetComponent<game::LevelCompleteTrigger>()->IsInvoking("ShowLevelComplete"));
  EXPECT_FALSE(finishEffect->activeSelf());

  engine.StepFrames(1, kStep);
  EXPECT_NEAR(bike().body->position().x, crashX, 0.5f);
  for (int frame = 0; bike().controller->enableControlls && frame < 400; ++frame) {
    engine.StepFrames(1, kStep);
    // The view is still unswitched from the first ride, so a true value now comes from the visible
    // pass.
    switched = switched || follow->cameraViews == CamViews::farView;
  }
  EXPECT_TRUE(switched);
  EXPECT_FALSE(bike().controller->enableControlls) << "the ride after the reset never finished";
}

TEST_F(RaceFixture, OneEntryOfTheBikeSwitchesTheViewOnceHoweverManyOfItsPartsEnter) {
  // Body, rider and both tyres each enter the zone; each pass of the bike is one entry.
  setup.finishLineX = 1500.0f;
  StartRacing();
  // Spans x 10.5 to 13.5, so a ride to 20 goes right through and x 4 is well before it.
  Zone(engine, "FarView", glm::vec2(12.0f, 2.0f), glm::vec2(3.0f, 6.0f), true);
  Press("ForwardInput");
  int switches = 0;
  // Rides until the body reaches untilX. Each far view seen is counted and set back to default at
  // once, so a second switch by another part of the bike would be counted as well. The ASSERT at
  // the end leaves only this lambda, not the test.
  auto ride = [&](float untilX) {
    for (int frame = 0; bike().body->position().x < untilX && frame < 600; ++frame) {
      engine.StepFrames(1, kStep);
      if (follow->cameraViews == CamViews::farView) {
        ++switches;
        follow->cameraViews = CamViews::defaultView;
      }
    }
    ASSERT_GE(bike().body->position().x, untilX);
  };
  ride(20.0f);
  EXPECT_EQ(switches, 1);

  // Back before the zone and through it again: a new entry.
  auto putBack = [&] {
    bike().root->transform().SetPosition(glm::vec3(4.0f, setup.bikeStart.y, 0.0f));
    engine.StepFrames(1, kStep);  // the bodies follow at the next step
  };
  putBack();
  ride(20.0f);
  EXPECT_EQ(switches, 2);

  // A wreck inside the zone hides the rider there, which then never reports leaving it; the
  // flying pieces cross the zone too. Afterwards the zone still acts on the next pass.
  putBack();
  // Stops with the body at 12, inside the zone, so the wreck happens there.
  ride(12.0f);
  bike().controller->DestroyBike();
  // The hidden bike rides on to 20 before the wait for its body to show again.
  ride(20.0f);
  for (int frame = 0; !bike().controller->bikeBody->activeSelf() && frame < 300; ++frame) {
    engine.StepFrames(1, kStep);
  }
  ASSERT_TRUE(bike().controller->bikeBody->activeSelf());
  ride(20.0f);
  putBack();
  // Switches during the wreck and the ride out of the zone are not judged, so the count starts
  // afresh for the last pass.
  switches = 0;
  ride(20.0f);
  EXPECT_EQ(switches, 1);
}

}  // namespace
}  // namespace racetest
