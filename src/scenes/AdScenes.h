#pragma once

// The advertising layer's pieces drawn by the game: the desktop stand-in advertisement screen, and
// the two developer test scenes "AdsetupDummyUI" (six placeholder pages reported to the orchestrator)
// and "AdsetupMenu" (one button per advertising operation), reachable with --scene.

#include "ads/DesktopAdNetworks.h"
#include "platform/core/Engine.h"
#include "scenes/LoadingScene.h"

namespace game {

class AdScenes {
 public:
  static constexpr const char* kDummyUIName = "AdsetupDummyUI";
  static constexpr const char* kMenuName = "AdsetupMenu";

  // The full-screen stand-in advertisement on its own top canvas under parent (it survives with it).
  static platform::Ref<StandInAdScreen> BuildStandInScreen(platform::GameObject& parent);
  // The desktop stand-in networks on a new stand-in screen under the orchestrator's object.
  static AdNetworks DesktopNetworks(platform::GameObject& orchestrator);

  // The loading scene's hook: the orchestrator and its keep-alive on the surviving object.
  static void WireOrchestrator(const SurvivingObjects& objects);

  static void Register(platform::Engine& engine, int dummyUIBuildIndex, int menuBuildIndex);
  static void BuildDummyUI(platform::Engine& engine);
  static void BuildMenu(platform::Engine& engine);
};

}  // namespace game
