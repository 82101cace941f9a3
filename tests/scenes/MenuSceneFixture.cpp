/*
 * Runs the menu scene inside a test engine and presses its buttons, either by handing a name to
 * the dispatcher or by sending a touch through the input system. Construction resets state shared
 * by the whole process (game statics, preference store, log echo) and registers the scenes; Load
 * then sets the options and switches to the menu, and destruction clears that shared state again.
 * Two fixtures alive at once would therefore disturb each other.
 */
#include "scenes/MenuSceneFixture.h"

#include <gtest/gtest.h>

#include "game/Game.h"
#include "menus/UIInputHandler.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIElement.h"
#include "scenes/InGameScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"

namespace scenetest {

MenuSceneFixture::MenuSceneFixture(bool withRealRace) {
  platform::Log::SetEchoToStderr(false);
  game::ResetStatics();
  platform::PreferenceStore::OpenInMemory();
  platform::InputSystem::Of(engine);
  platform::EventSystem::Of(engine);
  game::MainMenuScene::Register(engine, 1);
  if (withRealRace) {
    game::InGameScene::Register(engine, 2);
  } else {
    // An empty builder is enough for a load of "InGame" to succeed, and it leaves a scene with
    // nothing in it.
    engine.RegisterScene("InGame", 2, [](platform::Engine&) {});
  }
}

MenuSceneFixture::~MenuSceneFixture() {
  game::ResetStatics();
  // Default options go back in, so a test that set autoplay or a race count does not pass them on
  // to the next.
  platform::AppOptions::SetCurrent(platform::AppOptions());
  platform::PreferenceStore::CloseCurrent();
  platform::Log::SetEchoToStderr(true);
}

void MenuSceneFixture::Load(const platform::AppOptions& options) {
  platform::AppOptions::SetCurrent(options);
  // The loading scene's surviving pages (the exit page among them), as start-up leaves them.
  if (engine.Find("AdsetupCanvas") == nullptr) game::LoadingScene::BuildSurvivor(engine);
  engine.LoadScene(game::MainMenuScene::kName);
  // LoadScene only asks for the change; applying it here lets callers look up objects as soon as
  // Load returns.
  engine.ApplyPendingSceneLoad();
}

// The first canvas with a child of that name wins, so a page of the menu scene hides one of the
// same name on AdsetupCanvas. An empty path gives the page itself, an unknown page null.
platform::GameObject* MenuSceneFixture::Find(const std::string& page, const std::string& path) const {
  platform::GameObject* root = nullptr;
  for (const char* canvasName : {"MenuCanvas", "HUD", "AdsetupCanvas"}) {
    platform::GameObject* canvas = engine.Find(canvasName);
    if (root == nullptr && canvas != nullptr) root = canvas->FindChild(page);
  }
  return root != nullptr && !path.empty() ? root->FindChild(path) : root;
}

game::UIInputHandler& MenuSceneFixture::dispatcher() const {
  platform::Ref<game::UIInputHandler> handler = engine.FindObjectOfType<game::UIInputHandler>();
  EXPECT_TRUE(handler);
  return *handler;
}

// No hit test takes part, so a covered button can be pressed too. The dispatcher gets the object's
// own name, not its path.
void MenuSceneFixture::Press(const std::string& page, const std::string& button) {
  platform::GameObject* object = Find(page, button);
  ASSERT_NE(object, nullptr) << page << "/" << button;
  platform::EventSystem::Of(engine).SetSelectedGameObject(object);
  dispatcher().StringName(object->name());
}

void MenuSceneFixture::Tap(const platform::GameObject& object) {
  platform::Ref<platform::UIElement> element = object.GetComponent<platform::UIElement>();
  platform::Ref<platform::Canvas> canvas = object.GetComponentInParent<platform::Canvas>();
  ASSERT_TRUE(element && canvas);
  // The rectangle read below depends on the layout, which may be out of date if no frame has run
  // since the page changed.
  canvas->UpdateLayout();
  const glm::vec2 middle = element->rectMin() + element->rectSize() * 0.5f;
  const glm::vec4 onCanvas = element->canvasMatrix() * glm::vec4(middle, 0.0f, 1.0f);
  const glm::vec2 screen = canvas->CanvasToScreen({onCanvas.x, onCanvas.y});
  platform::InputSystem& input = platform::InputSystem::Of(engine);
  // Both phases carry the same finger id, which makes them one touch. No frame is stepped here, so
  // the caller must step some before the tap can act.
  input.InjectTouch(77, screen, platform::TouchPhase::Began);
  input.InjectTouch(77, screen, platform::TouchPhase::Ended);
}

}  // namespace scenetest
