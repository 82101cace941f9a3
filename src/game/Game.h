#pragma once

namespace platform {
class Engine;
}

namespace game {

// Registers every scene and prefab of the game with the engine. Build index 0 is the start.
void RegisterContent(platform::Engine& engine);

}  // namespace game
