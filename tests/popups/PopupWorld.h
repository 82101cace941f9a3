#pragma once

// The loading scene's surviving canvas with its real popups, the orchestrator (no advertising
// networks) and a configuration reader that reads nothing, on a preference store in memory or in a
// file (a file reopened by a second world is a restart of the game). Stepped at 10 ms frames, exact
// in clock ticks, so 0.2 s and 0.3 s land on frames. Links opened and clipboard text are captured.

#include <string>
#include <utility>
#include <vector>

#include "ads/AdScript.h"
#include "game/Game.h"
#include "platform/app/AppServices.h"
#include "platform/app/Clipboard.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/ui/EventSystem.h"
#include "remoteconfig/KavroXMLReader.h"
#include "scenes/AdScenes.h"
#include "scenes/LoadingScene.h"

namespace popuptest {

class PopupWorld {
 public:
  static constexpr double kFrameS = 0.01;

  explicit PopupWorld(const std::string& storeFile = "",
                      const std::vector<std::pair<std::string, std::string>>& settings = {}) {
    platform::Log::SetEchoToStderr(false);
    game::ResetStatics();
    if (storeFile.empty()) {
      platform::PreferenceStore::OpenInMemory();
    } else {
      platform::PreferenceStore::OpenFile(storeFile);
    }
    platform::Settings changed = saved;
    changed.Override("config.url", "");
    changed.Override("net.reachability", "off");
    for (const auto& [key, value] : settings) changed.Override(key, value);
    platform::Settings::SetCurrent(changed);
    platform::InputSystem::Of(engine);
    platform::EventSystem::Of(engine);
    platform::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    platform::Clipboard::SetWriter([this](const std::string& text) {
      copied.push_back(text);
      return true;
    });
    engine.RegisterScene("Loading", 0, [this](platform::Engine& e) {
      objects = game::LoadingScene::BuildSurvivor(e);
      game::AdScenes::WireOrchestrator(objects);
      reader = objects.survivor->AddComponent<game::KavroXMLReader>();
      reader->handsOver = false;
    });
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
    Step(kFrameS);
  }
  ~PopupWorld() {
    platform::Clipboard::SetWriter(nullptr);
    platform::Application::SetUrlOpener(nullptr);
    game::ResetStatics();
    platform::Settings::SetCurrent(saved);
    platform::PreferenceStore::CloseCurrent();
    platform::Log::SetEchoToStderr(true);
  }
  PopupWorld(const PopupWorld&) = delete;
  PopupWorld& operator=(const PopupWorld&) = delete;

  void Step(double seconds) { engine.StepSeconds(seconds, kFrameS); }
  game::AdScript& ads() const { return *game::AdScript::_instance; }
  template <typename T>
  T& On(const platform::Ref<platform::GameObject>& object) const {
    return *object->GetComponent<T>();
  }

  platform::Settings saved = platform::Settings::Current();
  platform::LogCapture log;
  platform::Engine engine;
  game::SurvivingObjects objects;
  platform::Ref<game::KavroXMLReader> reader;
  std::vector<std::string> opened;
  std::vector<std::string> copied;
};

}  // namespace popuptest
