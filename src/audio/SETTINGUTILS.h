#pragma once

#include <string>

namespace game {

// The saved sound, hint and notification switches (integers 1 on, 0 off in the preference store)
// and their application to the three players: music mutes the background player, sound the loop
// and one-shot players (and the sounds that follow them: the engine, the boost). Each player is
// created by its accessor when missing.
class SETTINGUTILS {
 public:
  static inline bool music = true;          // "mkey"
  static inline bool sound = true;          // "skey"
  static inline bool Hint = true;           // "Hintkey"
  static inline bool Notification = false;  // "NotifKey"

  // Reads "mkey" (absent: music on, and stored), then applies the switches.
  static void GetSaved_MusicStatus();
  static void saveMusicKey();
  static void GetSaved_SoundStatus();
  static void saveSoundKey();
  static void SetSoundStatus();
  // Reads "Hintkey" (absent: on); stores nothing.
  static void GetSaved_HintStatus();
  static void saveHintKey();
  // Reads "NotifKey" (absent: on); stores nothing.
  static bool GetSaved_Notificationtatus();
  static void saveNotifytKey();

  // Reads both saved sound switches and applies them: every scene with sounds does so when it is
  // built, so a switch saved in an earlier run holds from the first note on.
  static void ApplySavedSwitches();
  // The settings page's one switch: music and sound together, both saved.
  static void SetAllSound(bool on);
  static bool isAnySoundOn() { return music || sound; }

 private:
  friend void ResetStatics();  // game/Game.h
  static inline const std::string musicKey = "mkey";
  static inline const std::string soundKey = "skey";
  static inline const std::string hintKey = "Hintkey";
  static inline const std::string notifyKey = "NotifKey";
};

}  // namespace game
