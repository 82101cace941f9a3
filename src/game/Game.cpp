#include "game/Game.h"

#include "platform/core/Engine.h"
#include "scenes/RenderDemo.h"

namespace game {

void RegisterContent(platform::Engine& engine) {
  // Placeholder start scene until the loading scene exists.
  engine.RegisterScene("Loading", 0, [](platform::Engine&) {});
  engine.RegisterScene("RenderDemo", 90, BuildRenderDemo);
}

}  // namespace game
