#include "game/Game.h"

#include "platform/core/Engine.h"
#include "scenes/InGameScene.h"
#include "scenes/RenderDemo.h"

namespace game {

void RegisterContent(platform::Engine& engine) {
  // Placeholder start scene until the loading scene exists.
  engine.RegisterScene("Loading", 0, [](platform::Engine&) {});
  InGameScene::Register(engine, 2);
  engine.RegisterScene("RenderDemo", 90, BuildRenderDemo);
}

}  // namespace game
