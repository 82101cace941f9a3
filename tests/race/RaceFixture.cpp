/*
 * Builds the race scene in code and gives the tests their controls over it. LoadRace registers a
 * scene builder that reads setup, creates the manager, bikes, levels, cameras and UI objects, and
 * wires them into GameManager's fields. StartRacing goes on from there through the intro and the
 * countdown. Press and Release then act as a finger on the controls, using the UI camera to find
 * the screen point. References to the objects tests look at are kept in the fixture and refreshed
 * whenever the builder runs.
 */
#include "race/RaceFixture.h"

#include "game/Game.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "race/AiCollisionTest.h"
#include "race/BikeCollisionTest.h"
#include "race/CollisionTester2D.h"

namespace racetest {

using namespace platform;
using game::BikeController;
using game::GameManager;

namespace {

// With the root at y 0.81 and the anchors 0.45 below it, the wheel centres lie at 0.36, so the
// tyres start 0.01 above the ground. Changing one of these numbers means adjusting the others.
constexpr float kWheelRadius = 0.35f;
// Shared by all parts of a bike; LoadRace switches off collisions of this layer with itself.
constexpr int kBikeLayer = 8;
constexpr glm::vec2 kFrontAnchor{0.7f, -0.45f};
constexpr glm::vec2 kBackAnchor{-0.7f, -0.45f};

Ref<GameObject> Child(Engine& e, const std::string& name, GameObject& parent, glm::vec3 local = glm::vec3(0.0f)) {
  Ref<GameObject> child = e.CreateGameObject(name, &parent);
  child->transform().SetLocalPosition(local);
  return child;
}

// Makes a wheel with its own body and ties it to the bike by a suspension joint. The joint is
// added to the bike, so the bike's Rigidbody2D has to be there first.
Ref<Rigidbody2D> Wheel(Engine& e, const std::string& name, GameObject& bike, glm::vec2 anchor) {
  // The wheel starts exactly at the joint's anchor, so the joint has no offset to pull in on the
  // first step.
  Ref<GameObject> wheel = Child(e, name, bike, glm::vec3(anchor, 0.0f));
  Ref<Rigidbody2D> body = wheel->AddComponent<Rigidbody2D>();
  body->SetMass(8.0f);
  Ref<CircleCollider2D> circle = wheel->AddComponent<CircleCollider2D>();
  circle->radius = kWheelRadius;
  circle->friction = 1.0f;
  // As on the game's bikes: a tyre on a hazard fails the level just as the body would.
  wheel->AddComponent<game::BikeCollisionTest>();
  Child(e, name + "Mesh", *wheel);
  Ref<WheelJoint2D> joint = bike.AddComponent<WheelJoint2D>();
  joint->connectedBody = body;
  joint->anchor = anchor;
  JointSuspension2D suspension;
  suspension.frequency = 4.0f;
  suspension.dampingRatio = 0.7f;
  joint->SetSuspension(suspension);
  return body;
}

// Assembles one bike and hands it over switched off. The index is 0-based and the name 1-based, so
// index 0 gives "Bike1".
BikeParts BuildBike(Engine& e, int index, glm::vec2 start) {
  BikeParts parts;
  parts.root = e.CreateGameObject("Bike" + std::to_string(index + 1));
  GameObject& root = *parts.root;
  // The finish line reacts to this tag, so without it no ride could be completed.
  root.SetTag("Player");
  root.transform().SetPosition(glm::vec3(start, 0.0f));
  parts.body = root.AddComponent<Rigidbody2D>();
  parts.body->SetMass(120.0f);
  root.AddComponent<BoxCollider2D>()->size = glm::vec2(1.6f, 0.4f);
  root.AddComponent<game::BikeCollisionTest>();

  parts.frontWheel = Wheel(e, "coll_front_wheel", root, kFrontAnchor);
  parts.frontWheel->gameObject().AddComponent<game::CollisionTester2D>();
  parts.backWheel = Wheel(e, "BackWheel", root, kBackAnchor);

  Ref<BikeController> bike = root.AddComponent<BikeController>();
  parts.controller = bike;
  bike->frontwheel = parts.frontWheel;
  bike->backwheel = parts.backWheel;
  bike->COM = Child(e, "COM", root, glm::vec3(0.0f, -0.2f, 0.0f));
  bike->FSuspension = Child(e, "FSuspension", root, glm::vec3(0.6f, -0.2f, 0.0f));
  bike->BWheelRod = Child(e, "BWheelRod", root, glm::vec3(0.0f, -0.3f, 0.0f));
  bike->bikeBody = Child(e, "BikeBody", root, glm::vec3(0.0f, 0.1f, 0.0f));
  bike->bikeManChar = Child(e, "Rider", root, glm::vec3(0.0f, 0.5f, 0.0f));
  // The crash sensor: the rider's head, clear of the ground while riding, hidden in a wreck.
  Ref<GameObject> head = Child(e, "Head", *bike->bikeManChar, glm::vec3(0.0f, 0.5f, 0.0f));
  // The head sits 0.5 above the rider, who sits 0.5 above the root: at the start that is y 1.81,
  // well clear of the ground unless the bike tips over.
  head->AddComponent<CircleCollider2D>()->radius = 0.15f;
  head->AddComponent<game::AiCollisionTest>();
  bike->dummyChar = Child(e, "LooseRider", root, glm::vec3(0.0f, 0.6f, 0.0f));
  bike->dummyChar->AddComponent<Rigidbody2D>()->SetMass(10.0f);
  bike->dummyChar->AddComponent<BoxCollider2D>()->size = glm::vec2(0.3f, 0.8f);
  // The loose rider has a body and collider of its own and stays off while the bike is whole.
  bike->dummyChar->SetActive(false);
  bike->dirtParticleEffect = Child(e, "Dust", root, glm::vec3(-0.8f, -0.7f, 0.0f));
  bike->fireEffect = Child(e, "Fire", root);
  bike->fireEffect->SetActive(false);
  // Bike parts and their wreck copies never touch each other.
  std::vector<GameObject*> stack{&root};
  // Visits the root and all its descendants, setting the layer on each object in turn. It has to
  // come after the last child is attached, or later parts would keep their old layer and collide
  // with the bike.
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    at->SetLayer(kBikeLayer);
    stack.insert(stack.end(), at->children().begin(), at->children().end());
  }
  root.SetActive(false);
  return parts;
}

// Prefab builder for the on-screen controls: a camera with four touchable boxes as its children.
Ref<GameObject> BuildControls(Engine& e) {
  Ref<GameObject> root = e.CreateGameObject("UICamera(Controls)");
  // Placed 500 units below the track, so the controls and the race stay out of each other's view.
  root->transform().SetPosition(glm::vec3(0.0f, -500.0f, -10.0f));
  Ref<Camera> cam = root->AddComponent<Camera>();
  cam->orthographic = true;
  // Half the visible height is 5, so the outer buttons at x 6.5 have their centres on screen only
  // when the view is at least 1.3 times as wide as it is high.
  cam->orthographicSize = 5.0f;
  cam->depth = 10.0f;
  const struct {
    const char* name;
    float x;
  } controls[] = {{"LeftLean", -6.5f}, {"RightLean", -3.5f}, {"BackwardInput", 3.5f}, {"ForwardInput", 6.5f}};
  for (const auto& control : controls) {
    Ref<GameObject> button = Child(e, control.name, *root, glm::vec3(control.x, -3.0f, 10.0f));
    button->transform().SetLocalScale(glm::vec3(0.8f));
    // Scaled by 0.8, a box is 1.6 wide, which leaves a gap of 1.4 between neighbours at 3.5 and
    // 6.5, so one touch cannot hit both.
    button->AddComponent<BoxCollider>()->size = glm::vec3(2.0f, 2.0f, 0.0f);
  }
  return root;
}

}  // namespace

// Preferences live in memory, so stored progress neither comes from nor reaches the disk. The
// controls prefab is registered before any scene so that it can be found by name.
void RaceFixture::SetUp() {
  Log::SetEchoToStderr(false);
  game::ResetStatics();
  PreferenceStore::OpenInMemory();
  engine.RegisterPrefab("UICamera(Controls)", [](Engine& e) { return BuildControls(e); });
}

void RaceFixture::TearDown() {
  game::ResetStatics();
  PreferenceStore::CloseCurrent();
  Log::SetEchoToStderr(true);
}

// Reads setup while building, so a test has to change its settings before this call.
void RaceFixture::LoadRace() {
  if (setup.isHelpSeen) {
    // "false" marks the help as already seen, which keeps the help screen from holding up the
    // start.
    PreferenceStore::Current().SetString(GameManager::help, "false");
  }
  engine.RegisterScene("InGame", 2, [this](Engine& e) {
    // The builder fills these lists each time it runs, so a second load must not leave objects of
    // the old scene in front of the new ones.
    bikes.clear();
    levelRoots.clear();
    Physics2D::IgnoreLayerCollision(kBikeLayer, kBikeLayer, true);
    Ref<GameObject> manager = e.CreateGameObject("GameManager");
    Ref<GameManager> gm = manager->AddComponent<GameManager>();
    gm->levelNumber = setup.levelNumber;
    gm->bikeNumber = setup.bikeNumber;

    for (int i = 0; i < setup.bikeCount; ++i) {
      bikes.push_back(BuildBike(e, i, setup.bikeStart));
      gm->playerBikes.push_back(bikes.back().root);
    }
    for (int i = 0; i < setup.levelCount; ++i) {
      Ref<GameObject> level = e.CreateGameObject("Level" + std::to_string(i + 1));
      Ref<game::LevelData> data = level->AddComponent<game::LevelData>();
      data->skybox = setup.sky;
      data->finishPoint = Child(e, "FinishPoint", *level, glm::vec3(setup.finishPoint, 0.0f));
      if (setup.hasGround) {
        Ref<GameObject> ground = Child(e, "Ground", *level);
        // The ground reaches to x 2000, beyond the farthest finish line in use at 1500.
        ground->AddComponent<EdgeCollider2D>()->points = {{-100.0f, 0.0f}, {2000.0f, 0.0f}};
      }
      Ref<GameObject> line = Child(e, "FinishLine", *level, glm::vec3(setup.finishLineX, 2.0f, 0.0f));
      Ref<BoxCollider2D> zone = line->AddComponent<BoxCollider2D>();
      // Centred at y 2, the zone covers y -1 to 5, so a bike in a low jump still crosses it.
      zone->size = glm::vec2(1.0f, 6.0f);
      zone->isTrigger = true;
      Ref<game::LevelCompleteTrigger> trigger = line->AddComponent<game::LevelCompleteTrigger>();
      Ref<GameObject> view = Child(e, "FinishView", *level, glm::vec3(setup.finishLineX + 4.0f, 4.0f, -12.0f));
      trigger->finishCamPos = view;
      Ref<GameObject> effect = Child(e, "Confetti", *level, glm::vec3(setup.finishLineX, 3.0f, 0.0f));
      effect->SetActive(false);
      trigger->particleEffs.push_back(effect);
      // The fixture remembers the finish objects of the first level only; they belong to the level
      // being raced while levelNumber is 1.
      if (i == 0) {
        finishLine = line;
        finishView = view;
        finishEffect = effect;
      }
      level->SetActive(false);
      levelRoots.push_back(level);
      gm->levels.push_back(level);
      gm->levelReward.push_back(100 * (i + 1));
    }

    Ref<GameObject> rig = e.CreateGameObject("CameraRig");
    follow = rig->AddComponent<game::SmoothFollow>();
    // This offset equals the camera's default view, so the camera has no way to glide at the
    // start.
    Ref<GameObject> camObject = Child(e, "MainCamera", *rig, glm::vec3(1.0f, -2.0f, -6.0f));
    camObject->SetTag("MainCamera");
    mainCam = camObject->AddComponent<Camera>();
    follow->myCam = mainCam;
    follow->snowEffect = Child(e, "Snow", *rig);
    follow->fallingLeavesEffect = Child(e, "Leaves", *rig);
    follow->rainEffect = Child(e, "Rain", *rig);
    // Pointers to the fields, so that the loop works on the members of follow.
    for (auto* effect : {&follow->snowEffect, &follow->fallingLeavesEffect, &follow->rainEffect}) {
      (*effect)->SetActive(false);
    }
    gm->mainCam = mainCam;

    Ref<GameObject> intro = e.CreateGameObject("IntroCamera");
    intro->transform().SetPosition(glm::vec3(0.0f, 0.0f, -15.0f));
    introCam = intro->AddComponent<Camera>();
    introCam->SetEnabled(false);
    gm->introCam = introCam;

    gm->raceCountDownPopup = e.CreateGameObject("CountdownPanel");
    Ref<GameObject> text = Child(e, "CountdownText", *gm->raceCountDownPopup);
    gm->raceCountDownTxt = text->AddComponent<Text>();
    text->SetActive(false);
    gm->helpImg = e.CreateGameObject("HelpScreen");
    gm->helpImg->SetActive(false);
    gm->skipBtn = e.CreateGameObject("SkipButton");
    gm->loading = e.CreateGameObject("Loading");
    gm->loading->SetActive(false);
    gm->levelCompletePage = e.CreateGameObject("LevelCompletePage");
    gm->levelCompletePage->SetActive(false);
    gm->levelFailedPage = e.CreateGameObject("LevelFailPage");
    gm->levelFailedPage->SetActive(false);
    gm->skybox_1.look = SkyLook::Day;
    gm->skybox_9.look = SkyLook::Winter;
  });
  engine.LoadScene("InGame");
  // LoadScene only requests the load; this carries it out at once, so the references are filled
  // when LoadRace returns.
  engine.ApplyPendingSceneLoad();
}

void RaceFixture::StartRacing() {
  LoadRace();
  engine.StepFrames(2, kFrame);  // starts, then the intro flight set-up
  race().EndPathFollow();        // skip
  // Covers the countdown, with one frame to spare for rounding in the summed frame times.
  engine.StepSeconds(4.5 + kFrame, kFrame);
  ASSERT_TRUE(race().isGameStarted);
}

// Finds the control under the player's UI camera and projects its position, so tests need no pixel
// coordinates. The bike controller must already be running, since its instance supplies the
// camera.
glm::vec2 RaceFixture::ScreenPointOf(const std::string& control) const {
  BikeController& controller = *BikeController::instance.Get();
  GameObject* target = controller.UICamera->gameObject().FindChild(control);
  EXPECT_NE(target, nullptr) << control;
  glm::vec3 screen = controller.UICamera->WorldToScreenPoint(target->transform().position());
  return glm::vec2(screen.x, screen.y);
}

void RaceFixture::Press(const std::string& control, int touchId) {
  // Only the start of the touch is injected, so the control stays held until Release is called
  // with the same id.
  InputSystem::Of(engine).InjectTouch(touchId, ScreenPointOf(control), TouchPhase::Began);
}

void RaceFixture::Release(int touchId) {
  // The touch is matched by its id, so the position given here does not have to lie on the
  // control.
  InputSystem::Of(engine).InjectTouch(touchId, glm::vec2(0.0f), TouchPhase::Ended);
}

}  // namespace racetest
