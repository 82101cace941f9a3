/*
 * Passes each static query on to the InputSystem of the current engine, looked up again on every
 * call.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace platform {
namespace {
// Of adds an InputSystem when the engine has none, so a query made before any input was set up
// still gets an answer.
InputSystem& System() { return InputSystem::Of(Engine::Current()); }
}  // namespace

int Input::touchCount() { return System().touchCount(); }
Touch Input::GetTouch(int index) { return System().GetTouch(index); }
const std::vector<Touch>& Input::touches() { return System().touches(); }
bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
bool Input::anyKey() { return System().anyKey(); }
bool Input::anyKeyDown() { return System().anyKeyDown(); }
glm::vec2 Input::mousePosition() { return System().mousePosition(); }

}  // namespace platform
