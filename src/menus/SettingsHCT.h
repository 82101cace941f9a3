#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// The settings page: the coin label and the sound switch, which mutes the music and every effect
// at once and is saved ("mkey" and "skey" through SETTINGUTILS), so it holds in later runs.
// The switch's two pictures are objects (soundOn, soundOff) of which CheckSound shows one.
// The ghost switch shows and flips the saved ghost preference (RaceRecords::ghostShown).
class SettingsHCT : public platform::Component {
 public:
  inline static platform::Ref<SettingsHCT> _instance;

  platform::Ref<platform::Text> coinsText;
  platform::Ref<platform::Image> soundBtn;
  platform::Ref<platform::GameObject> soundOn;
  platform::Ref<platform::GameObject> soundOff;
  platform::Ref<platform::Text> soundCaption;  // "SOUND ON" / "SOUND OFF"

  platform::Ref<platform::Image> ghostBtn;
  platform::Ref<platform::Text> ghostMark;     // "ON" / "OFF" on the button
  platform::Ref<platform::Text> ghostCaption;  // "GHOST ON" / "GHOST OFF"

  // A press: music and effects on or off together, saved.
  void CheckSound();
  // Shows the saved switch; the next press sets the other state.
  void ShowSoundState();
  void ToggleGhost();
  void ShowGhostState();
  void UpdateCoinText();

  // The state the next press sets: 1 on, 0 off.
  int nextSoundValue() const { return soundValue; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  int soundValue = 1;
};

}  // namespace game
