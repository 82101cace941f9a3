#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

// Sounds made in code, so the game needs no sound files: short envelopes for the interface and
// results, a seamless engine loop and looping tunes. Every call builds a new clip from the same
// recipe (the same samples each time); keep the clip rather than calling again per play.
class SoundSynth {
 public:
  static std::shared_ptr<AudioClip> Click();       // a 50 ms tick for buttons
  static std::shared_ptr<AudioClip> Coin();        // a two-note blip for rewards
  static std::shared_ptr<AudioClip> WinJingle();   // rising major arpeggio and chord, about 1.4 s
  static std::shared_ptr<AudioClip> LoseJingle();  // falling minor line, about 1.4 s
  // One second of engine drone at baseHz (whole hertz, 20..200), seamless when looped.
  static std::shared_ptr<AudioClip> EngineLoop(int baseHz = 40);
  // Eight seconds of music (4 bars at 120 bpm), seamless when looped: 0 a light menu tune,
  // 1 a driving race tune; other numbers pick one of the two.
  static std::shared_ptr<AudioClip> Tune(int variant);
};

}  // namespace platform
