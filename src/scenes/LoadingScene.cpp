#include "scenes/LoadingScene.h"

#include "content/ui/UiKit.h"
#include "platform/app/AppOptions.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "remoteconfig/ConfigPrinter.h"
#include "remoteconfig/KavroXMLReader.h"
#include "scenes/ExitDialog.h"
#include "scenes/FreeGiftPanel.h"
#include "scenes/InGameScene.h"
#include "scenes/LoadingPage.h"
#include "scenes/MenuAdPanel.h"
#include "scenes/MoreGamesPanel.h"
#include "scenes/RateDialog.h"
#include "scenes/ShareDialog.h"
#include "scenes/ShareNotice.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {

LoadingScene::Hook& InstalledHook() {
  static LoadingScene::Hook hook;
  return hook;
}

}  // namespace

void LoadingScene::SetOrchestratorHook(Hook hook) { InstalledHook() = std::move(hook); }
const LoadingScene::Hook& LoadingScene::OrchestratorHook() { return InstalledHook(); }

const SurvivingObjects& LoadingScene::BuildSurvivor(platform::Engine& engine) {
  SurvivingObjects& objects = SurvivingObjects::Current();
  objects = {};
  objects.survivor = UiKit::Object("AdsetupCanvas", nullptr);
  engine.DontDestroyOnLoad(*objects.survivor);
  auto canvas = objects.survivor->AddComponent<platform::Canvas>();
  canvas->sortingOrder = 50;  // above every scene's own pages
  GameObject* root = objects.survivor.Get();

  LoadingPage::Build(root, objects);
  MenuAdPanel::Build(root, objects);
  MoreGamesPanel::Build(root, objects);
  RateDialog::Build(root, objects);
  ShareDialog::Build(root, objects);
  FreeGiftPanel::Build(root, objects);
  ShareNotice::Build(*objects.survivor, root);
  ExitDialog::Build(root, objects);

  objects.dummyMenuAd = platform::Texture::FromFile(platform::Resources::AssetPath("config/DummyMenuAd.png"));
  objects.dummyExitAd = platform::Texture::FromFile(platform::Resources::AssetPath("config/DummyExitAd.png"));
  return objects;
}

void LoadingScene::Register(platform::Engine& engine, int buildIndex) {
  engine.RegisterScene(kName, buildIndex, Build);
}

void LoadingScene::Build(platform::Engine& engine) {
  const platform::AppOptions& options = platform::AppOptions::Current();
  // A race asked for on the command line skips the start-up and its configuration.
  if (!options.printConfig && (options.level != 0 || options.bike != 0)) {
    engine.LoadScene(InGameScene::kName);
    return;
  }

  const SurvivingObjects& objects = BuildSurvivor(engine);
  if (!options.printConfig && InstalledHook()) InstalledHook()(objects);
  // Until an orchestrator shows it, the loading page is shown here.
  if (!options.printConfig && !InstalledHook()) objects.loadingPage->SetActive(true);

  auto reader = objects.survivor->AddComponent<KavroXMLReader>();
  reader->XMLLink = platform::Settings::Current().Get("config.url");
  reader->CompanyLogo = objects.loadingPage->FindChild("CompanyLogo") != nullptr
                            ? Ref<GameObject>(objects.loadingPage->FindChild("CompanyLogo"))
                            : Ref<GameObject>();
  if (options.printConfig) {
    reader->handsOver = false;
    objects.survivor->AddComponent<ConfigPrinter>();
  }
}

}  // namespace game
