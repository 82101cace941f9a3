#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"

namespace platform {

class Button;
class Camera;

// Routes pointer presses and releases and keeps the UI selection.
//
// Every frame, right after the input system, each touch that began is a press and each touch
// that ended (or was cancelled) a release. A press goes to the top-most thing under the pointer:
// first the UI (overlay canvases, top-most first), then, camera by camera from the highest depth
// down, that camera's canvases and the objects whose 3D colliders the camera's ray through the
// pointer hits. OnPointerDown goes to every enabled component of the object hit (for UI, the
// nearest object up the hierarchy with a Button, else the element's own object); OnPointerUp goes
// to the same object on release. The pressed button becomes the selection.
class EventSystem final : public EngineSystem {
 public:
  // The frame (Time::frameCount) whose back key a FocusNavigator has taken: one press goes back one
  // page, even when the page it closes hands the keys to another navigator in the same frame.
  std::optional<std::uint64_t> backKeyTakenFrame;

  // Finds the object whose 3D collider a ray hits within a layer mask (nullptr: none).
  using WorldRaycaster = std::function<GameObject*(const Ray& ray, int layerMask)>;

  explicit EventSystem(Engine& engine);
  static EventSystem& Of(Engine& engine);
  // The current engine's event system (made on first use).
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const;
  void SetSelectedGameObject(GameObject* object);

  // What a press at this screen pixel would reach (nullptr: nothing); isUi tells which kind.
  GameObject* ObjectUnder(glm::vec2 screenPixel, bool* isUi = nullptr);
  void PointerDown(int touchId, glm::vec2 screenPixel);
  void PointerUp(int touchId, glm::vec2 screenPixel);
  // A press made on a button itself rather than at a point (keys and pads pressing the focused
  // button): no hit test, so a button still sliding in or partly covered is pressed all the same.
  // The release (PointerUp with the same id) clicks it if it is still interactable and shown.
  void PointerDownOn(int touchId, Button& button, glm::vec2 screenPixel);

  // The 3D ray cast used below the UI: Physics::Raycast by default.
  void SetWorldRaycaster(WorldRaycaster raycaster) { worldRaycaster = std::move(raycaster); }

  void BeginFrame() override;
  void SceneUnloading() override;

 private:
  struct Press {
    Ref<GameObject> target;
    Ref<Button> button;
    bool isOnButton = false;  // made by PointerDownOn: the release needs no hit test
  };
  GameObject* Resolve(glm::vec2 screenPixel, bool* isUi, Ref<Button>* button);

  Engine& engine;
  std::map<int, Press> presses;
  Ref<GameObject> selected;
  WorldRaycaster worldRaycaster;
};

}  // namespace platform
