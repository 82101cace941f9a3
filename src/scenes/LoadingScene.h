#pragma once

// The loading scene (build index 0): the object that survives every scene load, with its canvas,
// KavroXMLReader and the pages and popups each built by its own builder (LoadingPage, MenuAdPanel,
// MoreGamesPanel, RateDialog, ShareDialog, FreeGiftPanel, ShareNotice, ExitDialog) into the one
// list SurvivingObjects. The advertising orchestrator is added to the surviving object by the
// hook, before the reader wakes its fetch.

#include <functional>

#include "ads/SurvivingObjects.h"
#include "platform/core/Engine.h"

namespace game {

class LoadingScene {
 public:
  static constexpr const char* kName = "Loading";

  // Called while the scene is built, after the objects above exist and before the reader is added.
  using Hook = std::function<void(const SurvivingObjects&)>;
  static void SetOrchestratorHook(Hook hook);
  static const Hook& OrchestratorHook();

  // The surviving object with its pages and popups, put into SurvivingObjects::Current(), without
  // the reader (for scenes started on their own, as tests do).
  static const SurvivingObjects& BuildSurvivor(platform::Engine& engine);

  static void Register(platform::Engine& engine, int buildIndex);
  static void Build(platform::Engine& engine);
};

}  // namespace game
