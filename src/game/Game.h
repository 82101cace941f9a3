#pragma once

namespace platform {
class Engine;
struct ContentCounts;
}  // namespace platform

namespace game {

// Registers every scene and prefab of the game with the engine. Build index 0 is the start.
void RegisterContent(platform::Engine& engine);

// How many levels and bikes there are, for the command line's --level and --bike.
platform::ContentCounts ContentCounts();

// Puts every static of the game back to its start-up value: the `_instance`-style references,
// the flags that outlive a scene, the level a reload rebuilds and the scene-wide sky a level sets.
// For tests and benchmarks, which run many engines in one process; a new static belongs here.
void ResetStatics();

}  // namespace game
