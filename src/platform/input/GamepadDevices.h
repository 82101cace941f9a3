#pragma once

// Opens game controllers as SDL reports them and closes them again (platform-internal).

#include <cstdint>
#include <map>
#include <string>

#include <SDL.h>

namespace platform {

class GamepadDevices {
 public:
  GamepadDevices() = default;
  ~GamepadDevices();
  GamepadDevices(const GamepadDevices&) = delete;
  GamepadDevices& operator=(const GamepadDevices&) = delete;

  // SDL_CONTROLLERDEVICEADDED carries a device index; later events carry the instance id.
  void Added(int deviceIndex);
  // Returns whether the instance was one of ours.
  bool Removed(std::int64_t instanceId);

 private:
  std::map<std::int64_t, SDL_GameController*> open;
};

}  // namespace platform
