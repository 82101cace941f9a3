#include "platform/input/GamepadDevices.h"

#include "platform/core/Log.h"

namespace platform {

GamepadDevices::~GamepadDevices() {
  // SDL_Quit closes every controller itself; closing one again after that would free it twice.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
    return;
  }
  for (auto& [id, controller] : open) {
    SDL_GameControllerClose(controller);
  }
}

void GamepadDevices::Added(int deviceIndex) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || !SDL_IsGameController(deviceIndex)) {
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Warning(std::string("gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (open.count(id) != 0) {
    SDL_GameControllerClose(controller);  // already open: opening it again only added a reference
    return;
  }
  open[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("gamepad connected: ") + (name != nullptr ? name : "unnamed"));
}

bool GamepadDevices::Removed(std::int64_t instanceId) {
  auto it = open.find(instanceId);
  if (it == open.end()) {
    return false;
  }
  SDL_GameControllerClose(it->second);
  open.erase(it);
  Log::Info("gamepad disconnected");
  return true;
}

}  // namespace platform
