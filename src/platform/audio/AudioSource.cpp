/*
 * Starts, pauses and stops sounds by keeping voice ids, while the engine's AudioSystem holds the
 * voices and their timing. A source has one main voice for its clip and a list of ids for
 * one-shots. Play, PlayOneShot, Pause and UnPause may create the audio system through System(),
 * whereas Stop and the queries only look it up. Enabling the source can start the clip; disabling
 * or destroying it stops everything.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// mainVoice and oneShots are deliberately left at their defaults: with copied ids, stopping the
// copy would silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      mute(other.mute),
      playOnAwake(other.playOnAwake) {}

AudioSystem* AudioSource::System() const { return &AudioSystem::Of(engine()); }

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource.") + what + " on '" + name() + "': the source is disabled or inactive");
    return false;
  }
  return true;
}

// Runs before each new one-shot so that the list does not grow with finished ids. Paused one-shots
// count as alive and stay.
void AudioSource::PruneOneShots() {
  AudioSystem* system = System();
  oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(),
                                [system](AudioSystem::VoiceId id) { return !system->IsVoiceAlive(id); }),
                 oneShots.end());
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) {
    return;
  }
  AudioSystem* system = System();
  // Resumes only while the paused voice still holds the current clip; if clip was replaced during
  // the pause, the new one starts from the beginning.
  if (system->IsVoicePaused(mainVoice) && system->VoiceClip(mainVoice) == clip.get()) {
    system->ResumeVoice(mainVoice);
    return;
  }
  // Stopping the old voice first makes a repeated Play a restart, not a second copy on top.
  system->StopVoice(mainVoice);
  mainVoice = system->StartVoice(*this, clip, false, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource.PlayOneShot on '" + name() + "': no clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) {
    return;
  }
  PruneOneShots();
  oneShots.push_back(System()->StartVoice(*this, std::move(oneShot), true, volumeScale));
}

void AudioSource::Pause() {
  AudioSystem* system = System();
  system->PauseVoice(mainVoice);
  for (auto id : oneShots) {
    system->PauseVoice(id);
  }
}

void AudioSource::UnPause() {
  AudioSystem* system = System();
  system->ResumeVoice(mainVoice);
  for (auto id : oneShots) {
    system->ResumeVoice(id);
  }
}

void AudioSource::Stop() {
  AudioSystem* system = engine().GetSystem<AudioSystem>();
  if (system == nullptr) {
    return;  // nothing was ever played
  }
  system->StopVoice(mainVoice);
  mainVoice = 0;
  for (auto id : oneShots) {
    system->StopVoice(id);
  }
  oneShots.clear();
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = engine().GetSystem<AudioSystem>();
  if (system == nullptr) {
    return false;
  }
  return system->IsVoicePlaying(mainVoice) ||
         std::any_of(oneShots.begin(), oneShots.end(), [system](auto id) { return system->IsVoicePlaying(id); });
}

float AudioSource::time() const {
  AudioSystem* system = engine().GetSystem<AudioSystem>();
  return system != nullptr ? static_cast<float>(system->VoiceTime(mainVoice)) : 0.0f;
}

// A paused clip still reports its volume, because its voice is alive. One-shots are not counted.
float AudioSource::outputVolume() const {
  AudioSystem* system = engine().GetSystem<AudioSystem>();
  return system != nullptr && system->IsVoiceAlive(mainVoice) ? system->VoiceOutputVolume(mainVoice) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) {
    Play();
  }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform
