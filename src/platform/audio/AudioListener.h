#pragma once

#include "platform/core/Component.h"

namespace platform {

// The ear of the scene. Its volume is the master volume of every sound (0 silences all, also
// what starts later) and holds across scene loads.
class AudioListener : public Component {
 public:
  static float volume();
  static void SetVolume(float value);  // clamped to 0..1
};

}  // namespace platform
