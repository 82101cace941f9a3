#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

// The design's slot names of the menu and race lists; Play routes them like the plain numbers. They
// do not match the lists the game builds (the race's won sound is slot 3, not LevelComplete's 5):
// the game's own plays name their slot with SceneSounds::kMusicSlot ... kFailedSlot.
enum class MenuSounds { BG = 0, Button, Loading, LoadingIn, LoadingOut, MenuIntro, CharacterSound, VSSound };
enum class InGameSounds { BG = 0, Button, Shoot, CarIdle, Accelerate, LevelComplete, LevelFail };

// The scene's sound list: game code plays sounds by slot number through Instance() (0 music on
// the background player, every other slot once on the one-shot player). Empty or out-of-range
// slots play nothing. Callers skip the sound when Instance() returns nothing.
class AudioClipManager : public platform::Component {
 public:
  // The stored instance; when it is unset or gone, the first sound list of the loaded scene.
  static platform::Ref<AudioClipManager> Instance();

  std::vector<std::shared_ptr<platform::AudioClip>> Sounds;

  void Play(int soundIndex);
  void Play(MenuSounds sound) { Play(static_cast<int>(sound)); }
  void Play(InGameSounds sound) { Play(static_cast<int>(sound)); }
  // 0 <= index < Sounds.size() and the slot holds a clip.
  bool canPlay(int index) const;  // NOLINT(readability-identifier-naming): the design's name
  // One frame later, the slot once on the one-shot player at volume 0.5.
  void PlaywithDelay(int soundIndex);
  // After waitTime game seconds, the background player's volume back to 100 percent.
  void BGvolumeChanger(float waitTime);

 protected:
  void Awake() override { _instance = this; }

 private:
  platform::Routine PlaywithDelayRoutine(int soundIndex);
  platform::Routine BGvolumeChangerRoutine(float waitTime);

  friend void ResetStatics();  // game/Game.h
  inline static platform::Ref<AudioClipManager> _instance;
};

}  // namespace game
