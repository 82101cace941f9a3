#include "game/Game.h"

#include "platform/core/Engine.h"
#include "scenes/InGameScene.h"
#include "scenes/RenderDemo.h"

namespace game {

void RegisterContent(platform::Engine& engine) {
  // Until the loading scene and the menus exist, the start scene hands straight over to the race.
  engine.RegisterScene("Loading", 0, [](platform::Engine& e) { e.LoadScene("InGame"); });
  InGameScene::Register(engine, 2);
  engine.RegisterScene("RenderDemo", 90, BuildRenderDemo);
}

}  // namespace game
