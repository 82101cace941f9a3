#pragma once

#include "platform/render/SkyMaterial.h"

namespace platform {

// Scene-wide render settings. The sky is shared by every camera whose clear flags are Sky.
class RenderSettings {
 public:
  static inline SkyMaterial skybox{};
  static void SetSkybox(SkyMaterial sky) { skybox = sky; }
  static void SetSkybox(SkyLook look) { skybox = SkyMaterial{look}; }
};

}  // namespace platform
