#pragma once

// What the back key (Escape, the gamepad's B) means this frame, decided here for every scene; the
// components that read the key ask this and act only on their own answer:
// - a page or popup with a back of its own takes it (its FocusNavigator calls its onBack);
// - else the orchestrator's exit page, online with the menu house ad on (AdScript opens it);
// - else the scene's own meaning: the race's pause (RacePause); the menu scene has none.

namespace platform {
class Engine;
}

namespace game {

enum class BackKeyUse { page, exitPage, scene };

class BackKey {
 public:
  static BackKeyUse Use(platform::Engine& engine);
};

}  // namespace game
