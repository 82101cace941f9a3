/*
 * Keeps the tree of scene objects consistent: parent and child links, active state and owned
 * components. Whether an object is active depends on its whole parent chain, so the answer is
 * worked out on demand and cached against one counter shared by all objects. Code that changes a
 * flag or link here reads the old state, makes the change, bumps the counter, then tells the
 * engine if the result differs.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name)
    : owner(&engine), objectName(std::move(name)), objectTransform(*this) {}

GameObject::~GameObject() {
  // Components go first: their destructors may still look at the object.
  ownedComponents.clear();
}

Ref<GameObject> GameObject::Create(const std::string& name, GameObject* parent) {
  return Engine::Current().CreateGameObject(name, parent);
}

bool GameObject::WorkOutActiveInHierarchy() const {
  bool isActive = false;
  if (isActiveSelf && !isDestroyed) {
    isActive = parentObject != nullptr ? parentObject->activeInHierarchy() : !isAssetObject;
  }
  wasActiveInHierarchy = isActive;
  // The counter starts at 1 and the stamp at 0, so a new object misses the cache on its first
  // query.
  activeStamp = activationChanges;
  return isActive;
}

void GameObject::SetActive(bool active) {
  if (active == isActiveSelf || isDestroyed) {
    return;
  }
  bool wasActive = activeInHierarchy();
  isActiveSelf = active;
  // Must come before the propagation below, which would otherwise read the cached old state and
  // see no change.
  NoteActivationChange();
  PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool wasActive) {
  bool isActiveNow = activeInHierarchy();
  if (wasActive == isActiveNow) {
    return;
  }
  if (isActiveNow) {
    owner->NotifyActivated(*this);
  } else {
    owner->NotifyDeactivated(*this);
  }
}

GameObject& GameObject::root() {
  GameObject* at = this;
  while (at->parentObject != nullptr) {
    at = at->parentObject;
  }
  return *at;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parentObject || parent == this) {
    return;
  }
  for (GameObject* at = parent; at != nullptr; at = at->parentObject) {
    if (at == this) {
      return;  // would make a cycle
    }
  }
  glm::vec3 worldPos = objectTransform.position();
  glm::quat worldRot = objectTransform.rotation();
  glm::vec3 worldScale = objectTransform.lossyScale();
  bool wasActive = activeInHierarchy();

  if (parentObject != nullptr) {
    auto& siblings = parentObject->childObjects;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parentObject = parent;
  ++hierarchyChanges;
  NoteActivationChange();
  objectTransform.ForgetWorld();
  if (parent != nullptr) {
    parent->childObjects.push_back(this);
    // Only a root's mark is read, so an old one left here would count again after a later detach.
    isMarkedPersistent = false;  // follows its new root
  }
  if (worldPositionStays) {
    objectTransform.SetPosition(worldPos);
    objectTransform.SetRotation(worldRot);
    glm::vec3 parentScale = parent != nullptr ? parent->transform().lossyScale() : glm::vec3(1.0f);
    // Worked per axis: world scale 6 under a parent scale of 2 gives a local 3, and under -2 gives
    // -3.
    glm::vec3 safe = glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    objectTransform.SetLocalScale(worldScale / safe);
  } else {
    objectTransform.MarkChanged();
  }
  PropagateActivation(wasActive);
}

// Only the first live child matching the head is searched: for "Body/Wheel", a second "Body" is
// not tried when the first has no "Wheel".
GameObject* GameObject::FindChild(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* child : childObjects) {
    if (child->objectName == head && !child->isDestroyed) {
      if (slash == std::string::npos) {
        return child;
      }
      return child->FindChild(path.substr(slash + 1));
    }
  }
  return nullptr;
}

bool GameObject::isPersistent() const {
  const GameObject* at = this;
  while (at->parentObject != nullptr) {
    at = at->parentObject;
  }
  return at->isMarkedPersistent;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  component->owner = this;
  Component& attached = *component;
  ownedComponents.push_back(std::move(component));
  owner->NotifyComponentAdded(*this, attached);
  return attached;
}

// Appends parents before their children, without clearing the vector or skipping inactive objects.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (GameObject* child : childObjects) {
    child->CollectSubtree(out);
  }
}

}  // namespace platform
