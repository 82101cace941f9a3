#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Engine;

// A named scene object: tag, active flag, transform, children and components.
// Create objects through Engine::CreateGameObject (or GameObject::Create); the engine owns them.
class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Creates an object in the current engine; a shorthand for Engine::Current().CreateGameObject.
  static Ref<GameObject> Create(const std::string& name, GameObject* parent = nullptr);
  // Bumped whenever any object gets a new parent: depth orders stay valid while it stands still.
  static std::uint64_t HierarchyChangeCount() { return hierarchyChanges; }

  const std::string& name() const { return objectName; }
  void SetName(std::string value) { objectName = std::move(value); }
  const std::string& tag() const { return objectTag; }
  void SetTag(std::string value) { objectTag = std::move(value); }
  bool CompareTag(const std::string& value) const { return objectTag == value; }
  int layer() const { return objectLayer; }
  void SetLayer(int value) { objectLayer = value; }

  Transform& transform() { return objectTransform; }
  const Transform& transform() const { return objectTransform; }

  bool activeSelf() const { return isActiveSelf; }
  bool activeInHierarchy() const {
    return activeStamp == activationChanges ? wasActiveInHierarchy : WorkOutActiveInHierarchy();
  }
  // Activating wakes and enables the components of every object that becomes active in the
  // hierarchy, inside this call. Deactivating disables them and ends their routines.
  void SetActive(bool active);

  GameObject* parent() const { return parentObject; }
  const std::vector<GameObject*>& children() const { return childObjects; }
  GameObject* Child(std::size_t index) const { return index < childObjects.size() ? childObjects[index] : nullptr; }
  // The topmost ancestor (this object when it has no parent).
  GameObject& root();
  // Re-parents; keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Finds a descendant by a slash path of child names ("Body/Wheel").
  GameObject* FindChild(const std::string& path) const;

  template <typename T, typename... Args>
  Ref<T> AddComponent(Args&&... args);
  template <typename T>
  Ref<T> GetComponent() const;
  template <typename T>
  std::vector<Ref<T>> GetComponents() const;
  template <typename T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  Ref<T> GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return ownedComponents; }

  bool isPersistent() const;
  bool isAsset() const { return isAssetObject; }
  bool isDestroyRequested() const { return hasDestroyRequest; }
  Engine& engine() const { return *owner; }

 private:
  friend class Engine;
  Component& AttachComponent(std::unique_ptr<Component> component);
  void CollectSubtree(std::vector<GameObject*>& out);
  void PropagateActivation(bool wasActive);
  bool WorkOutActiveInHierarchy() const;

  Engine* owner;
  std::string objectName;
  std::string objectTag = "Untagged";
  int objectLayer = 0;
  bool isActiveSelf = true;
  bool isMarkedPersistent = false;
  bool isAssetObject = false;
  bool hasDestroyRequest = false;
  bool isDestroyed = false;
  GameObject* parentObject = nullptr;
  std::vector<GameObject*> childObjects;
  std::vector<std::unique_ptr<Component>> ownedComponents;
  Transform objectTransform;
  std::uint64_t creationOrder = 0;
  static inline std::uint64_t hierarchyChanges = 0;
  // activeInHierarchy() as last worked out; it holds while no object anywhere has been switched
  // on or off, re-parented or destroyed since (hooks ask it for every component every pass).
  mutable std::uint64_t activeStamp = 0;
  mutable bool wasActiveInHierarchy = false;
  static inline std::uint64_t activationChanges = 1;
  static void NoteActivationChange() { ++activationChanges; }
};

// Switches the object on or off when the reference is set and its object still there; else nothing
// (the design's "skip the step when it is unset or its object is gone").
inline void SetActiveIfSet(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace platform

#include "platform/core/Component.h"

namespace platform {

template <typename T, typename... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "ownedComponents derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  if constexpr (std::is_copy_constructible_v<T>) {
    raw->cloner = [](const Component& source) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(source));
    };
  }
  AttachComponent(std::move(component));
  return Ref<T>(raw);
}

template <typename T>
Ref<T> GameObject::GetComponent() const {
  for (const auto& component : ownedComponents) {
    if (auto* typed = dynamic_cast<T*>(component.get())) {
      return Ref<T>(typed);
    }
  }
  return nullptr;
}

template <typename T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> result;
  for (const auto& component : ownedComponents) {
    if (auto* typed = dynamic_cast<T*>(component.get())) {
      result.emplace_back(typed);
    }
  }
  return result;
}

template <typename T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) {
    return nullptr;
  }
  if (Ref<T> own = GetComponent<T>()) {
    return own;
  }
  for (GameObject* child : childObjects) {
    if (Ref<T> found = child->GetComponentInChildren<T>(includeInactive)) {
      return found;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> result;
  if (!includeInactive && !activeInHierarchy()) {
    return result;
  }
  for (auto& own : GetComponents<T>()) {
    result.push_back(own);
  }
  for (GameObject* child : childObjects) {
    for (auto& found : child->GetComponentsInChildren<T>(includeInactive)) {
      result.push_back(found);
    }
  }
  return result;
}

template <typename T>
Ref<T> GameObject::GetComponentInParent() const {
  for (const GameObject* at = this; at != nullptr; at = at->parentObject) {
    if (Ref<T> found = at->GetComponent<T>()) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace platform
