#pragma once

// Loads the real menu scene "MainMenu" (with the loading scene's surviving pages) on an in-memory
// store and steps it at 60 frames a second.
// "InGame" is an empty stand-in unless the real race is asked for.

#include <string>

#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {
class UIInputHandler;
}

namespace scenetest {

class MenuSceneFixture {
 public:
  explicit MenuSceneFixture(bool withRealRace = false);
  ~MenuSceneFixture();

  void Load(const platform::AppOptions& options = platform::AppOptions());
  void Step(double seconds) { engine.StepSeconds(seconds); }
  void Frames(int n) { engine.StepFrames(n); }
  // An active object of the loaded scene by its path from a page ("MenuPage/Play").
  platform::GameObject* Find(const std::string& page, const std::string& path = "") const;
  // Selects the button as a press would and dispatches its name (the dispatcher's entry).
  void Press(const std::string& page, const std::string& button);
  // A finger's tap in the middle of a UI object (down and up over the next two frames).
  void Tap(const platform::GameObject& object);
  game::UIInputHandler& dispatcher() const;

  platform::Engine engine;
  platform::LogCapture log;
};

}  // namespace scenetest
