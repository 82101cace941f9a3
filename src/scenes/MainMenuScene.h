#pragma once

// The menu scene "MainMenu", built the way a scene editor would lay it out: the page controller
// with the main menu, garage (and its stage), level selection and settings pages,
// the loading overlay, the button dispatcher, the scene's sound list and, with --autoplay, the
// session that plays through the menus.

#include "platform/core/Engine.h"

namespace game {

class MainMenuScene {
 public:
  static constexpr const char* kName = "MainMenu";

  static void Register(platform::Engine& engine, int buildIndex);
  static void Build(platform::Engine& engine);
};

}  // namespace game
