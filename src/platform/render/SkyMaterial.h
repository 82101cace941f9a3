#pragma once

namespace platform {

// The sky looks a level can choose; each is a vertical gradient with its own sun, stars or haze.
enum class SkyLook { Day, Dawn, Sunset, Dusk, Night, Desert, Overcast, Autumn, Winter };

// A sky material: which look a camera that clears with the sky paints behind the scene.
struct SkyMaterial {
  SkyLook look = SkyLook::Day;

  friend bool operator==(const SkyMaterial&, const SkyMaterial&) = default;
};

}  // namespace platform
