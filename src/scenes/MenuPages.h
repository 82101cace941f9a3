#pragma once

// The pages of the menu scene besides the garage: main menu, level selection, settings, the exit
// confirmation and the loading overlay. Dispatched buttons get their handler from wire(one of dispatch::k...).

#include <functional>
#include <string>

#include "menus/DispatchNames.h"
#include "platform/core/Engine.h"

namespace game {

class MenuPages {
 public:
  using Wire = std::function<std::function<void()>(DispatchName name)>;

  static platform::Ref<platform::GameObject> MainMenu(platform::Engine& engine, platform::GameObject* canvas,
                                                      const Wire& wire);
  // Its loading overlay is set by the scene, which builds the overlay over every page.
  static platform::Ref<platform::GameObject> LevelSelection(platform::GameObject* canvas, const Wire& wire);
  static platform::Ref<platform::GameObject> Settings(platform::GameObject* canvas, const Wire& wire);
  static platform::Ref<platform::GameObject> Loading(platform::GameObject* canvas);
};

}  // namespace game
