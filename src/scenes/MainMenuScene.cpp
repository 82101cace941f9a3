#include "scenes/MainMenuScene.h"

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/SceneSounds.h"
#include "autoplay/MenuAutopilot.h"
#include "content/ui/UiKit.h"
#include "menus/DispatchNames.h"
#include "menus/PageHandler.h"
#include "menus/UIInputHandler.h"
#include "platform/app/AppOptions.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "progress/LevelSelection.h"
#include "remoteconfig/AdScriptLink.h"
#include "scenes/GaragePage.h"
#include "scenes/LevelSelectionPage.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/MainMenuPage.h"
#include "scenes/SaveNoticeBuilder.h"
#include "scenes/SettingsPage.h"

namespace game {

using platform::GameObject;
using platform::Ref;

void MainMenuScene::Register(platform::Engine& engine, int buildIndex) {
  engine.RegisterScene(kName, buildIndex, Build);
}

void MainMenuScene::Build(platform::Engine& engine) {
  // The sound list first: the page controller plays the menu music when it wakes.
  Ref<AudioClipManager> sounds = SceneSounds::AddMenuSounds(engine);

  Ref<GameObject> dispatcherObject = engine.CreateGameObject("UIInputHandler");
  Ref<UIInputHandler> dispatcher = dispatcherObject->AddComponent<UIInputHandler>();
  dispatcher->effectType = platform::EaseType::easeOutQuad;
  const auto wire = [dispatcher](DispatchName name) -> std::function<void()> {
    return [dispatcher, name] {
      if (dispatcher) dispatcher->StringName(name.text);
    };
  };

  // The garage's stage is seen by an orthographic camera; every other page covers it.
  Ref<GameObject> cameraObject = engine.CreateGameObject("MenuCamera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition(GaragePage::kCameraPosition);
  auto camera = cameraObject->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = GaragePage::kCameraSize;
  camera->nearClip = 0.1f;
  camera->farClip = 100.0f;
  camera->clearFlags = platform::CameraClearFlags::SolidColor;
  camera->backgroundColor = platform::Color::FromRgb(0x141A36);
  camera->cullingMask = platform::LayerBit(GaragePage::kStageLayer);

  Ref<GameObject> canvasObject = UiKit::Object("MenuCanvas", nullptr);
  auto canvas = canvasObject->AddComponent<platform::Canvas>();
  canvas->sortingOrder = 10;
  GameObject* root = canvasObject.Get();

  // Built inactive, so that the page controller's wake decides which one comes up.
  Ref<GameObject> menuPage = MainMenuPage::Build(engine, root, wire);
  GaragePage::Parts garage = GaragePage::Build(engine, root, wire);
  Ref<GameObject> settingsPage = SettingsPage::Build(root, wire);
  Ref<GameObject> levelPage = LevelSelectionPage::Build(root, wire);
  // The back key on the main menu asks whether to leave, on the loading scene's exit page. With the
  // orchestrator up, the back key is its own (it opens the page only online with the menu ad on), so
  // the menu page has no back of its own.
  if (!AdScript::_instance) {
    menuPage->GetComponent<platform::FocusNavigator>()->onBack = [] { AdScriptLink::OpenExitPage(); };
  }
  // Last: the loading overlay covers every page.
  levelPage->GetComponent<LevelSelection>()->loadingPage = LoadingOverlay::Build(root, "LoadingPage");

  Ref<GameObject> controllerObject = engine.CreateGameObject("PageHandler");
  auto pages = controllerObject->AddComponent<PageHandler>();
  pages->menuPage = menuPage;
  pages->upgradePage = garage.page;
  pages->levelSelectionPage = levelPage;
  pages->settingsPages = settingsPage;
  pages->upgradeEnvironment = garage.stage;
  pages->MenuSound = sounds && !sounds->Sounds.empty() ? sounds->Sounds[0] : SceneSounds::MenuMusic();

  SaveNoticeBuilder::Build();
  if (platform::AppOptions::Current().autoplay) MenuAutopilot::Join(engine);
}

}  // namespace game
