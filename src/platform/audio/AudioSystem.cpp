/*
 * Keeps the playing and paused voices and decides by the engine's game clock, not by the sound
 * device, when a clip has ended. StartVoice adds a voice and returns its id; the other voice calls
 * look the id up and do nothing, or give false, zero or null, once it is gone. If a mixer is open,
 * its channels follow the voices; without one the same timing runs in silence. EndFrame drops
 * finished voices and brings volumes and looping on the channels up to date.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerOutput.h"
#include "platform/core/Log.h"

namespace platform {

// One sound in progress. Its position is derived from startUs and the clock whenever it is asked
// for, so nothing has to be advanced per frame.
struct AudioSystem::Voice {
  VoiceId id = 0;
  Ref<AudioSource> owner;
  std::shared_ptr<AudioClip> clip;
  bool isOneShot = false;
  float volumeScale = 1.0f;
  bool loop = false;             // as last seen on the owner
  std::int64_t startUs = 0;      // game time at which the clip would have started, pauses removed
  std::int64_t pausedAtUs = -1;  // game time of the pause, -1 while not paused
  MixerOutput::Channel channel;
  // How the channel was started, which can differ from loop after the owner's setting changes
  // during play.
  bool channelLoops = false;
};

namespace {

float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }  // NaN gives 0

}  // namespace

AudioSystem::AudioSystem(Engine& owner) : engine(owner) {}

// The voices go first, so a clip that only they still hold is released while the mixer exists.
AudioSystem::~AudioSystem() {
  voices.clear();
  mixer.reset();
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<AudioSystem>()) {
    return *system;
  }
  return engine.AddSystem(std::make_unique<AudioSystem>(engine));
}

bool AudioSystem::OpenDevice() {
  if (mixer) {
    return true;
  }
  mixer = MixerOutput::Open();
  if (mixer) {
    // Passes on a volume that was set before the device was open.
    mixer->SetMasterVolume(masterVolume);
  }
  return mixer != nullptr;
}

void AudioSystem::SetListenerVolume(float volume) {
  masterVolume = Clamp01(volume);
  if (mixer) {
    mixer->SetMasterVolume(masterVolume);
  }
}

// The voices are held by pointer, so the result stays valid when the list grows, but not once that
// voice is erased.
AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  for (auto& voice : voices) {
    if (voice->id == id) {
      return voice.get();
    }
  }
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const { return const_cast<AudioSystem*>(this)->Find(id); }

// While paused, the time of the pause stands in for the clock, which freezes the position.
std::int64_t AudioSystem::Elapsed(const Voice& voice) const {
  std::int64_t now = voice.pausedAtUs >= 0 ? voice.pausedAtUs : engine.clock().gameUs;
  return now - voice.startUs;
}

bool AudioSystem::IsFinished(const Voice& voice) const {
  std::int64_t length = voice.clip->lengthUs();
  // An empty clip counts as finished even when looping, which also keeps VoiceTime from dividing
  // by a zero length.
  return length <= 0 || (!voice.loop && Elapsed(voice) >= length);
}

// Takes over the owner's loop setting. It must run before IsFinished, which reads the voice's own
// copy: with a stale one, a clip whose looping was switched off would never end. One-shots and
// voices without an owner do not loop.
void AudioSystem::Refresh(Voice& voice) {
  bool wantsLoop = !voice.isOneShot && voice.owner && voice.owner->loop;
  if (wantsLoop == voice.loop) {
    return;
  }
  // With a 2 s clip looping for 5 s, the start moves on by 4 s, leaving 1 s elapsed and 1 s to
  // play. Unmoved, 5 s would exceed the length and end the clip at once.
  std::int64_t length = voice.clip->lengthUs();
  if (voice.loop && length > 0) {
    // Looping switched off: the clip finishes the round it is in.
    voice.startUs += (Elapsed(voice) / length) * length;
  }
  voice.loop = wantsLoop;
}

AudioSystem::VoiceId AudioSystem::StartVoice(AudioSource& owner, std::shared_ptr<AudioClip> clip, bool isOneShot,
                                             float volumeScale) {
  if (!clip) {
    return 0;
  }
  auto voice = std::make_unique<Voice>();
  voice->id = nextVoice++;
  voice->owner = Ref<AudioSource>(&owner);
  voice->clip = std::move(clip);
  voice->isOneShot = isOneShot;
  // Limited to 1, so a one-shot can be quieter than its source's volume but not louder.
  voice->volumeScale = Clamp01(volumeScale);
  voice->loop = !isOneShot && owner.loop;
  voice->startUs = engine.clock().gameUs;
  if (mixer) {
    voice->channel = mixer->Play(*voice->clip, voice->loop, DeviceVolume(*voice));
    voice->channelLoops = voice->loop;
  }
  VoiceId id = voice->id;
  voices.push_back(std::move(voice));
  return id;
}

void AudioSystem::StopVoice(VoiceId id) {
  auto it = std::find_if(voices.begin(), voices.end(), [id](const auto& v) { return v->id == id; });
  if (it == voices.end()) {
    return;
  }
  if (mixer) {
    mixer->Halt((*it)->channel);
  }
  voices.erase(it);
}

void AudioSystem::PauseVoice(VoiceId id) {
  Voice* voice = Find(id);
  // A second pause must not move pausedAtUs, or the time since the first would count as played.
  if (voice == nullptr || voice->pausedAtUs >= 0) {
    return;
  }
  Refresh(*voice);
  if (IsFinished(*voice)) {
    return;
  }
  voice->pausedAtUs = engine.clock().gameUs;
  if (mixer) {
    mixer->Pause(voice->channel);
  }
}

void AudioSystem::ResumeVoice(VoiceId id) {
  Voice* voice = Find(id);
  if (voice == nullptr || voice->pausedAtUs < 0) {
    return;
  }
  // Shifts the start by the length of the pause. Started at 1.0 s, paused at 1.4 s and resumed at
  // 2.0 s, the clip gets a start of 1.6 s and continues 0.4 s in.
  voice->startUs += engine.clock().gameUs - voice->pausedAtUs;
  voice->pausedAtUs = -1;
  if (mixer) {
    mixer->Resume(voice->channel);
  }
}

bool AudioSystem::IsVoiceAlive(VoiceId id) {
  Voice* voice = Find(id);
  if (voice == nullptr) {
    return false;
  }
  Refresh(*voice);
  return !IsFinished(*voice);
}

bool AudioSystem::IsVoicePlaying(VoiceId id) {
  Voice* voice = Find(id);
  return voice != nullptr && voice->pausedAtUs < 0 && IsVoiceAlive(id);
}

bool AudioSystem::IsVoicePaused(VoiceId id) {
  Voice* voice = Find(id);
  return voice != nullptr && voice->pausedAtUs >= 0 && IsVoiceAlive(id);
}

double AudioSystem::VoiceTime(VoiceId id) {
  Voice* voice = Find(id);
  if (voice == nullptr || !IsVoiceAlive(id)) {
    return 0.0;
  }
  std::int64_t length = voice->clip->lengthUs();
  std::int64_t elapsed = Elapsed(*voice);
  // A looping voice gives its place in the current round: 5 s into a 2 s clip is 1 s.
  return Clock::ToSeconds(voice->loop ? elapsed % length : std::min(elapsed, length));
}

const AudioClip* AudioSystem::VoiceClip(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr ? voice->clip.get() : nullptr;
}

// Includes the master volume, unlike DeviceVolume: with source, scale and master all at 0.5, the
// channel gets 0.25 and this returns 0.125.
float AudioSystem::VoiceOutputVolume(VoiceId id) {
  Voice* voice = Find(id);
  return voice != nullptr ? masterVolume * DeviceVolume(*voice) : 0.0f;
}

float AudioSystem::DeviceVolume(const Voice& voice) const {
  if (!voice.owner) {
    return 0.0f;
  }
  const AudioSource& source = *voice.owner;
  return (source.mute ? 0.0f : Clamp01(source.volume)) * voice.volumeScale;
}

void AudioSystem::EndFrame() {
  // The buffer is kept between frames so that this allocates nothing once it has grown.
  std::vector<std::unique_ptr<Voice>>& kept = keptVoices;
  kept.clear();
  kept.reserve(voices.size());
  for (auto& voice : voices) {
    Refresh(*voice);
    if (!voice->owner || IsFinished(*voice)) {
      // Tests channelLoops, not loop: after looping is switched off the channel still goes round
      // and must be halted when the last round ends. A plain channel whose owner still exists is
      // left to run out, while a lost owner cuts the sound at once.
      if (mixer && (voice->channelLoops || !voice->owner)) {
        mixer->Halt(voice->channel);  // a looping channel never ends by itself
      }
      continue;
    }
    if (mixer) {
      float volume = DeviceVolume(*voice);  // the device applies the master volume itself
      mixer->SetVolume(voice->channel, volume);
      // Waits until the plain play has run out on the device, so the restart does not cut into it.
      // A paused voice is left alone until it resumes.
      if (voice->loop && !voice->channelLoops && voice->pausedAtUs < 0 && !mixer->IsBusy(voice->channel)) {
        // Looping switched on after a plain start: go on round and round from here.
        voice->channel = mixer->Play(*voice->clip, true, volume);
        voice->channelLoops = true;
      }
    }
    kept.push_back(std::move(voice));
  }
  // After the swap, kept holds the old list: emptied pointers for the voices that stay and the
  // finished voices themselves.
  voices.swap(kept);
  if (mixer) {
    mixer->Collect();
  }
  kept.clear();  // the finished voices go last, as before
}

}  // namespace platform
