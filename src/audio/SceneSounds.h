#pragma once

#include <memory>

#include "audio/AudioClipManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace game {

// The game's own sounds, made in code once per run and shared, levelled to sit together, and
// the sound list of each scene. The lists fill the slots the game plays: 0 music, 1 button click,
// 3 race won, 4 race lost, 5 level failed. Adding a list applies the saved sound switches.
class SceneSounds {
 public:
  static constexpr int kMusicSlot = 0;
  static constexpr int kClickSlot = 1;
  static constexpr int kCoinSlot = 2;
  static constexpr int kWonSlot = 3;
  static constexpr int kLostSlot = 4;
  static constexpr int kFailedSlot = 5;
  static constexpr int kRefusedSlot = 3;  // the menu list's (the race list's 3 is kWonSlot)

  static std::shared_ptr<platform::AudioClip> MenuMusic();
  static std::shared_ptr<platform::AudioClip> RaceMusic();
  static std::shared_ptr<platform::AudioClip> ButtonClick();
  static std::shared_ptr<platform::AudioClip> RaceWon();
  static std::shared_ptr<platform::AudioClip> RaceLost();
  static std::shared_ptr<platform::AudioClip> LevelFailed();
  static std::shared_ptr<platform::AudioClip> Coin();
  // A short low "no" for a press that cannot be done (a bike too dear, a locked level).
  static std::shared_ptr<platform::AudioClip> Refused();
  // Seamless loops of the engine idling and revving; the race blends them by the throttle.
  static std::shared_ptr<platform::AudioClip> EngineLoop();
  static std::shared_ptr<platform::AudioClip> EngineRevLoop();

  // An object "AudioClipManager" in the loaded scene holding the menu list (0 menu music, 1 click,
  // 2 coin, 3 refused).
  static platform::Ref<AudioClipManager> AddMenuSounds(platform::Engine& engine);
  // An object "AudioClipManager" holding the race list (0 race music, 1 click, 2 coin, 3 won,
  // 4 lost, 5 failed).
  static platform::Ref<AudioClipManager> AddRaceSounds(platform::Engine& engine);
};

}  // namespace game
