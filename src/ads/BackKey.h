#pragma once

// What the back key (Escape, the gamepad's B) means this frame, decided here for every scene; the
// components that read the key ask this and act only on their own answer:
// - a page or popup with a back of its own takes it (its FocusNavigator calls its onBack);
// - in a race, the race's pause (RacePause claims the key while it lives), so a player reaching for
//   pause is never asked to leave the game;
// - else the orchestrator's exit page, online with the menu house ad on (AdScript opens it);
// - else the scene's own meaning, which the menu scene does not have.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Engine;
}

namespace game {

enum class BackKeyUse { page, exitPage, scene };

class BackKey {
 public:
  static BackKeyUse Use(platform::Engine& engine);

  // The scene component that owns the back key before the exit page does (the race's pause); it
  // sets itself on waking, and a destroyed one no longer counts.
  inline static platform::Ref<platform::Component> sceneOwner;
};

}  // namespace game
