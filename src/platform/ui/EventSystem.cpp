/*
 * Turns touches into presses, releases and button clicks. BeginFrame feeds PointerDown and
 * PointerUp, and Resolve finds what lies under a pixel, first in the canvases and then in the 3D
 * world. PointerDown stores a Press under the touch id, and PointerUp with the same id takes it
 * out, tells the original target and decides on the click. Targets and buttons are held through
 * Refs, since either may be destroyed between press and release.
 */
#include "platform/ui/EventSystem.h"

#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraPick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIElement.h"

namespace platform {
namespace {

void Deliver(GameObject& target, const PointerEvent& event, bool isDown) {
  // Handlers may add, remove or destroy components, so the loop runs over a copy of Refs and tests
  // each one just before its call.
  std::vector<Ref<Component>> components;
  for (const auto& component : target.components()) {
    components.emplace_back(component.get());
  }
  for (auto& component : components) {
    if (component && component->isActiveAndEnabled()) {
      if (isDown) {
        component->OnPointerDown(event);
      } else {
        component->OnPointerUp(event);
      }
    }
  }
}

}  // namespace

EventSystem::EventSystem(Engine& owner) : engine(owner) {
  worldRaycaster = [](const Ray& ray, int layerMask) -> GameObject* {
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), layerMask)) {
      return hit.gameObject();
    }
    return nullptr;
  };
}

EventSystem& EventSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<EventSystem>()) {
    return *system;
  }
  // Touches are read after the input system has gathered them: it must come first.
  InputSystem::Of(engine);
  CanvasSystem::Of(engine);
  return engine.AddSystem(std::make_unique<EventSystem>(engine));
}

EventSystem* EventSystem::current() { return Engine::HasCurrent() ? &Of(Engine::Current()) : nullptr; }

GameObject* EventSystem::currentSelectedGameObject() const { return selected ? selected.Get() : nullptr; }

void EventSystem::SetSelectedGameObject(GameObject* object) { selected = object; }

GameObject* EventSystem::Resolve(glm::vec2 screenPixel, bool* isUi, Ref<Button>* button) {
  if (isUi != nullptr) {
    *isUi = false;
  }
  // Lays the canvas out before testing it, so the hit uses current positions instead of those of
  // the last draw.
  auto fromCanvas = [&](Canvas* canvas) -> GameObject* {
    canvas->UpdateLayout();
    bool isInteractable = true;
    UIElement* element = canvas->Raycast(screenPixel, &isInteractable);
    if (element == nullptr) {
      return nullptr;
    }
    if (isUi != nullptr) {
      *isUi = true;
    }
    // A press on a button's label or icon is a press on the button.
    for (GameObject* at = &element->gameObject(); at != nullptr; at = at->parent()) {
      // Checked before the canvas test below, so a button on the canvas object itself is found. A
      // disabled Button component is passed over and the search goes on upwards.
      if (Ref<Button> found = at->GetComponent<Button>(); found && found->enabled()) {
        // Under a non-interactable group the button is not reported, yet its object is still
        // returned, so the press stops here and does not reach what lies behind.
        if (button != nullptr && isInteractable) {
          *button = found;
        }
        return at;
      }
      if (at->GetComponent<Canvas>()) {
        break;
      }
    }
    // No button up to the canvas: the element's own object takes the press.
    return &element->gameObject();
  };
  CanvasSystem& canvases = CanvasSystem::Of(engine);
  std::vector<Canvas*> overlays = canvases.OverlayCanvases();
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    if (GameObject* hit = fromCanvas(*it)) {
      return hit;
    }
  }
  // Top-most camera first: the reverse of the drawing order.
  const std::vector<Camera*> cameras = CameraPick::InDrawOrder(engine);
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Camera* camera = *it;
    // A camera's canvases are drawn over its view, so they are tested before its 3D objects.
    std::vector<Canvas*> own = canvases.CanvasesOf(*camera);
    for (auto c = own.rbegin(); c != own.rend(); ++c) {
      if (GameObject* hit = fromCanvas(*c)) {
        return hit;
      }
    }
    glm::vec4 r = camera->pixelRect();
    bool isInside =
        screenPixel.x >= r.x && screenPixel.y >= r.y && screenPixel.x <= r.x + r.z && screenPixel.y <= r.y + r.w;
    // A camera whose viewport does not contain the pixel casts no ray.
    if (isInside && worldRaycaster) {
      if (GameObject* hit = worldRaycaster(camera->ScreenPointToRay(screenPixel), camera->cullingMask)) {
        return hit;
      }
    }
  }
  return nullptr;
}

GameObject* EventSystem::ObjectUnder(glm::vec2 screenPixel, bool* isUi) { return Resolve(screenPixel, isUi, nullptr); }

void EventSystem::PointerDown(int touchId, glm::vec2 screenPixel) {
  if (presses.count(touchId) != 0) {
    PointerUp(touchId, screenPixel);  // a lost release: end the old press first
  }
  Ref<Button> button;
  GameObject* target = Resolve(screenPixel, nullptr, &button);
  Press press;
  press.target = target;
  // Resolve only looked at the groups; this also checks the button's own interactable flag.
  if (button && button->IsInteractable()) {
    press.button = button;
    button->SetPressed(true);
  }
  // The selection follows presses: the pressed button, or nothing.
  selected = press.button ? Ref<GameObject>(&press.button->gameObject()) : Ref<GameObject>();
  // Stored before the handlers run, so a handler that ends this press finds it.
  presses[touchId] = press;
  if (target != nullptr) {
    Deliver(*target, PointerEvent{touchId, screenPixel, target}, true);
  }
}

void EventSystem::PointerDownOn(int touchId, Button& button, glm::vec2 screenPixel) {
  if (presses.count(touchId) != 0) {
    PointerUp(touchId, screenPixel);
  }
  Press press;
  press.target = Ref<GameObject>(&button.gameObject());
  press.isOnButton = true;
  // A button that cannot be pressed still receives the pointer events, but it is neither selected
  // nor clicked on release.
  if (button.IsInteractable()) {
    press.button = Ref<Button>(&button);
    button.SetPressed(true);
  }
  selected = press.button ? Ref<GameObject>(&button.gameObject()) : Ref<GameObject>();
  presses[touchId] = press;
  Deliver(button.gameObject(), PointerEvent{touchId, screenPixel, &button.gameObject()}, true);
}

void EventSystem::PointerUp(int touchId, glm::vec2 screenPixel) {
  auto it = presses.find(touchId);
  if (it == presses.end()) {
    return;
  }
  Press press = it->second;
  // Copied and removed before any handler runs: a handler may start a new press with the same id,
  // which must not be erased, or change the map and invalidate the iterator.
  presses.erase(it);
  if (press.target) {
    Deliver(*press.target.Get(), PointerEvent{touchId, screenPixel, press.target.Get()}, false);
  }
  // Tested only now because the OnPointerUp handlers may have destroyed the button.
  if (press.button) {
    // Released before the click, so this press no longer counts in isPressed when the handlers
    // run.
    press.button->SetPressed(false);
    // A click needs the release over the same button, still interactable.
    bool isOver = press.isOnButton && press.button->gameObject().activeInHierarchy();
    if (!press.isOnButton) {
      Ref<Button> under;
      // A fresh hit test, so the release may land on another child of the button, such as its
      // label, but not on something that now covers it.
      Resolve(screenPixel, nullptr, &under);
      isOver = under == press.button;
    }
    if (isOver && press.button->IsInteractable()) {
      press.button->Click();
    }
  }
}

void EventSystem::BeginFrame() {
  InputSystem* input = engine.GetSystem<InputSystem>();
  if (input == nullptr) {
    return;
  }
  std::vector<Touch> touches = input->touches();  // a handler may change input
  // Other phases are ignored: a touch that slides off and back before its release still clicks.
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      PointerDown(touch.fingerId, touch.position);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      PointerUp(touch.fingerId, touch.position);
    }
  }
}

// Presses are dropped without OnPointerUp or a click; a later release of such a touch finds no
// entry and does nothing.
void EventSystem::SceneUnloading() { presses.clear(); }

}  // namespace platform
