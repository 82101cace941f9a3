#include "scenes/InGameScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "audio/BGSoundManager.h"
#include "audio/EngineSound.h"
#include "audio/SceneSounds.h"
#include "autoplay/Autopilot.h"
#include "autoplay/MenuAutopilot.h"
#include "content/bikes/BikeBuilder.h"
#include "content/bikes/GhostArt.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/ui/UiKit.h"
#include "ghosts/RaceRecords.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "progress/LevelComplete.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"
#include "race/RacePause.h"
#include "race/SmoothFollow.h"
#include "scenes/BoostFlameBuilder.h"
#include "scenes/ControlsPrefab.h"
#include "scenes/InGameHud.h"
#include "scenes/PausePage.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Log;
using platform::Ref;

constexpr int kWorldMask = ~(platform::LayerBit(UiKit::kUiLayer) | platform::LayerBit(ControlsPrefab::kControlsLayer));
constexpr int kWeatherOrder = 40;

// A command-line number in 1 ... count, or the fallback when it was not given.
int Choice(int given, int count, int fallback, const char* what) {
  if (given == 0) return fallback;
  if (given < 1 || given > count) {
    Log::Error(std::string("race: --") + what + " " + std::to_string(given) + " is not in 1 ... " +
               std::to_string(count) + "; using " + std::to_string(fallback));
    return fallback;
  }
  return given;
}

Ref<platform::Camera> WorldCamera(GameObject& object) {
  auto camera = object.AddComponent<platform::Camera>();
  camera->fieldOfView = 60.0f;
  camera->nearClip = 0.5f;
  camera->farClip = 600.0f;
  camera->clearFlags = platform::CameraClearFlags::Sky;
  camera->cullingMask = kWorldMask;
  return camera;
}

Ref<GameObject> Weather(platform::Engine& engine, const char* name, GameObject* rig, platform::ParticleKind kind) {
  Ref<GameObject> weather = engine.CreateGameObject(name, rig);
  weather->transform().SetLocalPosition({InGameScene::kFollowCameraOffset.x, 9.0f, 8.0f});
  auto effect = weather->AddComponent<platform::ParticleEffect>(kind);
  effect->sortingOrder = kWeatherOrder;
  // Wide enough to reach the edges of the far view; a little thinner per area than the defaults,
  // since every flake costs the software renderer.
  effect->area.x *= 1.7f;
  effect->emissionRate *= 1.4f;
  effect->maxParticles = static_cast<int>(static_cast<float>(effect->maxParticles) * 1.4f);
  weather->SetActive(false);
  return weather;
}

}  // namespace

void InGameScene::Register(platform::Engine& engine, int buildIndex) {
  ControlsPrefab::Register(engine);
  engine.RegisterScene(kName, buildIndex, Build);
}

void InGameScene::Build(platform::Engine& engine) {
  const platform::AppOptions& options = platform::AppOptions::Current();
  BikeBuilder::IgnoreOwnCollisions();

  Ref<GameObject> managerObject = engine.CreateGameObject("GameManager");
  // Added first so that its Awake runs before the others': the race controller wakes with the
  // object and the monitor must see the whole race.
  auto monitor = managerObject->AddComponent<RaceMonitor>();
  // In a session from the menu the session ends the run, not the race.
  const bool isSingleRace = options.autoplay && !MenuAutopilot::isRunning();
  monitor->quitWhenDone = isSingleRace;
  monitor->frameBudget = isSingleRace ? options.frames : -1;
  auto race = managerObject->AddComponent<GameManager>();
  auto records = managerObject->AddComponent<RaceRecords>();
  records->isEnabled = options.ghost;
  records->makeLook = GhostArt::Build;

  // Levels, in order; a level whose file cannot be read is raced as a plain practice track.
  for (int n = 1; n <= kLevelCount; ++n) {
    const std::string path = LevelFile::PathOf(n);
    std::optional<LevelDefinition> level = LevelFile::Load(path);
    auto shared = std::make_shared<const LevelDefinition>(level ? std::move(*level) : LevelFile::Fallback(path));
    race->levelReward.push_back(shared->reward);
    race->levels.push_back(LevelBuilder::Build(engine, shared, n));
  }
  for (int b = 0; b < BikeDesigns::kCount; ++b) {
    race->playerBikes.push_back(BikeBuilder::Build(engine, b));
    BoostFlameBuilder::Add(*race->playerBikes.back());
  }

  const int level = raceLevel != 0 ? raceLevel : Choice(options.level, kLevelCount, 1, "level");
  race->levelNumber = std::clamp(level, 1, kLevelCount);
  race->bikeNumber = Choice(options.bike, BikeDesigns::kCount, 1, "bike");
  raceLevel = race->levelNumber;

  race->skybox_1 = {LevelBuilder::SkyOf(1)};
  race->skybox_2 = {LevelBuilder::SkyOf(2)};
  race->skybox_3 = {LevelBuilder::SkyOf(3)};
  race->skybox_4 = {LevelBuilder::SkyOf(4)};
  race->skybox_5 = {LevelBuilder::SkyOf(5)};
  race->skybox_6 = {LevelBuilder::SkyOf(6)};
  race->skybox_7 = {LevelBuilder::SkyOf(7)};
  race->skybox_8 = {LevelBuilder::SkyOf(8)};
  race->skybox_9 = {LevelBuilder::SkyOf(9)};

  // The intro camera flies in the plane z = kIntroCameraZ; it is off until the flight.
  Ref<GameObject> intro = engine.CreateGameObject("IntroCamera");
  intro->transform().SetPosition({0.0f, 3.0f, kIntroCameraZ});
  race->introCam = WorldCamera(*intro);
  race->introCam->SetEnabled(false);

  // The follow rig starts where it will sit over the bike, so the first frames already frame it.
  Ref<GameObject> rig = engine.CreateGameObject("CameraRig");
  auto follow = rig->AddComponent<SmoothFollow>();
  rig->transform().SetPosition({0.0f, 0.5f + follow->y_offSet, -follow->z_offSet});
  Ref<GameObject> cameraObject = engine.CreateGameObject("MainCamera", rig.Get());
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetLocalPosition(kFollowCameraOffset);
  follow->myCam = WorldCamera(*cameraObject);
  follow->snowEffect = Weather(engine, "Snow", rig.Get(), platform::ParticleKind::Snow);
  follow->rainEffect = Weather(engine, "Rain", rig.Get(), platform::ParticleKind::Rain);
  follow->fallingLeavesEffect = Weather(engine, "Leaves", rig.Get(), platform::ParticleKind::Leaves);
  race->mainCam = follow->myCam;

  // Sounds: the race's list, its music on the persistent music player (borrowed by the race
  // controller) and the engine on the scene's loop player.
  SceneSounds::AddRaceSounds(engine);
  if (auto music = BGSoundManager::Instance()) {
    race->playBg = music->audioSource();
    race->playBgSound = SceneSounds::RaceMusic();
  }
  Ref<GameObject> engineSoundObject = engine.CreateGameObject("EngineSound");
  auto engineSound = engineSoundObject->AddComponent<EngineSound>();
  engineSound->clip = SceneSounds::EngineLoop();
  engineSound->revClip = SceneSounds::EngineRevLoop();

  InGameHud::Parts hud = InGameHud::Build();
  race->raceCountDownPopup = hud.countDownPopup;
  race->raceCountDownTxt = hud.countDownText;
  race->skipBtn = hud.skipButton;
  race->helpImg = hud.help;
  race->loading = hud.loading;
  race->levelCompletePage = hud.levelCompletePage;
  race->levelFailedPage = hud.levelFailedPage;
  managerObject->AddComponent<RacePause>()->pausePage = PausePage::Build();

  if (options.autoplay) {
    auto pilot = managerObject->AddComponent<Autopilot>();
    pilot->skipButton = hud.skipButton;
    pilot->helpContinue = hud.helpContinue;
    pilot->paceScale = static_cast<float>(options.riderPace);
  }
}

void InGameScene::RetryRace() {
  if (GameManager::_instance) GameManager::_instance->Reset();
}

bool InGameScene::isNextTheGarage() {
  return GameManager::cameFromMenu && platform::Engine::HasCurrent() &&
         platform::Engine::Current().HasScene("MainMenu");
}

void InGameScene::NextLevel() {
  if (!GameManager::_instance) return;
  if (isNextTheGarage()) {
    // From the menu, the way on is the garage: the menu opens there after a won race.
    if (LevelComplete::_instance) {
      LevelComplete::_instance->ContinueBtnClick();
    } else {
      GoToMenu();
    }
    return;
  }
  raceLevel = GameManager::_instance->levelNumber % kLevelCount + 1;
  GameManager::_instance->Reset();
}

void InGameScene::GoToMenu() {
  platform::Engine& engine = platform::Engine::Current();
  if (!engine.HasScene("MainMenu")) {
    RetryRace();
    return;
  }
  if (GameManager::_instance && GameManager::_instance->loading) GameManager::_instance->loading->SetActive(true);
  engine.LoadScene("MainMenu");
}

}  // namespace game
