#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Engine;
class Collision2D;
class Collider2D;
struct PointerEvent;

// Base of every behaviour on a scene object. The engine calls the virtual hooks in the order of
// the frame loop; see Engine.h for the order. A component is owned by its GameObject.
//
// Copying: GameObject::AddComponent records how to copy the component (its copy constructor), so
// copying an object copies its components. Ref members copied along are remapped into the copy.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  const std::string& name() const;
  Engine& engine() const;

  // A disabled component gets no per-frame, physics or pointer callbacks.
  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <typename T>
  Ref<T> GetComponent() const;

  // Delayed call of one of this component's operations by name, in game seconds. A delay of 0
  // runs on a later frame. The call survives deactivation and dies with the component.
  void Invoke(const std::string& operationName, double delayS, std::function<void()> operation);
  template <typename T>
  void Invoke(const std::string& operationName, void (T::*operation)(), double delayS) {
    T* self = static_cast<T*>(this);
    Invoke(operationName, delayS, [self, operation] { (self->*operation)(); });
  }
  void CancelInvoke(const std::string& operationName);
  void CancelInvoke();
  bool IsInvoking(const std::string& operationName) const;

  // Timed routines owned by this component; they end when its object is deactivated or destroyed.
  void StartCoroutine(const std::string& routineName, Routine routine);
  void StartCoroutine(Routine routine) { StartCoroutine(std::string(), std::move(routine)); }
  void StopCoroutine(const std::string& routineName);
  void StopAllCoroutines();
  bool IsCoroutineRunning(const std::string& routineName) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults note that the type leaves the hook alone, so the engine stops calling it.
  virtual void Update() { NoteUnusedHook(kUpdateHook); }
  virtual void LateUpdate() { NoteUnusedHook(kLateUpdateHook); }
  virtual void FixedUpdate() { NoteUnusedHook(kFixedUpdateHook); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 public:
  // Hooks called by the physics and UI layers. Public so that those layers can deliver them.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) { NoteUnusedHook(kCollisionStayHook); }
  // True once the empty default above has run: contacts stop building calls for it.
  bool leavesCollisionStayAlone() const { return (unusedHooks & kCollisionStayHook) != 0; }
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}

  // Called after this component was copied as part of an object copy, once every copy exists.
  virtual void OnCopied() {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner = nullptr;
  bool isEnabled = true;
  bool hasAwoken = false;
  bool hasStarted = false;
  bool isStartQueued = false;
  bool isEnabledNotified = false;  // OnEnable delivered and no OnDisable since
  static constexpr unsigned char kUpdateHook = 1;
  static constexpr unsigned char kLateUpdateHook = 2;
  static constexpr unsigned char kFixedUpdateHook = 4;
  static constexpr unsigned char kCollisionStayHook = 8;
  unsigned char unusedHooks = 0;  // per-frame hooks this type does not override
  // Remembered per type as well, so components that have not run yet (on inactive objects) are
  // left out of the engine's hook passes once another component of their type has run.
  void NoteUnusedHook(unsigned char hook);
  static unsigned char UnusedHooksOfType(const Component& component);
  // Adds what is known of its type to unusedHooks; looks the type up only when something was
  // learnt since the last time (the engine asks on every rebuild of its hook lists).
  void MergeUnusedHooksOfType();
  std::uint64_t unusedHooksMergedAt = 0;
  static inline std::uint64_t unusedHooksLearnt = 1;  // bumped when the table learns a hook
  std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {

template <typename T>
Ref<T> Component::GetComponent() const {
  return owner->GetComponent<T>();
}

}  // namespace platform
