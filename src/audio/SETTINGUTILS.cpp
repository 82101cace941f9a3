/*
 * Keeps the on/off switches in static fields and mirrors them to the preference store. Each change
 * to music or sound ends in SetSoundStatus, which pushes both fields to the players whichever one
 * changed. The hint and notification switches are stored and read the same way but drive no
 * player.
 */
#include "audio/SETTINGUTILS.h"

#include "audio/BGSoundManager.h"
#include "audio/LoopSoundManager.h"
#include "audio/SoundManager.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

namespace {

platform::PreferenceStore& Store() { return platform::PreferenceStore::Current(); }

}  // namespace

void SETTINGUTILS::GetSaved_MusicStatus() {
  if (Store().HasKey(musicKey)) {
    // Only a stored 1 means on; another number reads as off.
    music = Store().GetInt(musicKey) == 1;
  } else {
    music = true;
    saveMusicKey();
  }
  SetSoundStatus();
}

void SETTINGUTILS::saveMusicKey() {
  Store().SetInt(musicKey, music ? 1 : 0);
  SetSoundStatus();
}

void SETTINGUTILS::GetSaved_SoundStatus() {
  if (Store().HasKey(soundKey)) {
    sound = Store().GetInt(soundKey) == 1;
  } else {
    sound = true;
    saveSoundKey();
  }
  SetSoundStatus();
}

void SETTINGUTILS::saveSoundKey() {
  Store().SetInt(soundKey, sound ? 1 : 0);
  SetSoundStatus();
}

void SETTINGUTILS::SetSoundStatus() {
  if (auto player = BGSoundManager::Instance()) {
    player->SetIsMute(!music);
  }
  if (auto player = LoopSoundManager::Instance()) {
    player->SetIsMute(!sound);
  }
  if (auto player = SoundManager::Instance()) {
    player->SetIsMute(!sound);
  }
}

void SETTINGUTILS::ApplySavedSwitches() {
  // This first call already applies sound as it stands in memory; the second call reads the saved
  // value and applies again, so the final state is right.
  GetSaved_MusicStatus();
  GetSaved_SoundStatus();
}

void SETTINGUTILS::SetAllSound(bool on) {
  music = on;
  sound = on;
  // Written directly because saveSoundKey stores just the sound key.
  Store().SetInt(musicKey, on ? 1 : 0);
  saveSoundKey();  // applies both
}

void SETTINGUTILS::GetSaved_HintStatus() { Hint = !Store().HasKey(hintKey) || Store().GetInt(hintKey) == 1; }

void SETTINGUTILS::saveHintKey() { Store().SetInt(hintKey, Hint ? 1 : 0); }

bool SETTINGUTILS::GetSaved_Notificationtatus() {
  Notification = !Store().HasKey(notifyKey) || Store().GetInt(notifyKey) == 1;
  return Notification;
}

void SETTINGUTILS::saveNotifytKey() { Store().SetInt(notifyKey, Notification ? 1 : 0); }

}  // namespace game
