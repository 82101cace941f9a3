// Copying a subtree of objects with its components (prefabs, and live objects such as a wheel).
//
// References inside the copied subtree must land on the copies: every object and component of the
// copy gets its handle before any component is copied, and Ref's copy constructor looks its
// target up in the remap table while the scope is open. References to anything outside the
// subtree are copied as they are.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

Ref<GameObject> Engine::Instantiate(const GameObject& original, GameObject* parent) {
  return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

Ref<GameObject> Engine::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                                    GameObject* parent) {
  std::vector<GameObject*> sources;
  const_cast<GameObject&>(original).CollectSubtree(sources);

  // Phase 1: the copied objects, so that every handle of the copy exists before any component
  // is copied (a component may refer to an object or component further down the subtree).
  RefRemapScope::Map remap;
  std::unordered_map<const GameObject*, GameObject*> copyOf;
  for (GameObject* source : sources) {
    auto copy = std::make_unique<GameObject>(*this, source->name());
    GameObject* raw = copy.get();
    raw->creationOrder = nextCreationOrder++;
    raw->objectTag = source->objectTag;
    raw->objectLayer = source->objectLayer;
    raw->isActiveSelf = source->isActiveSelf;
    raw->isAssetObject = isBuildingAsset();
    GameObject::NoteActivationChange();
    raw->objectTransform.localPos = source->objectTransform.localPos;
    raw->objectTransform.localRot = source->objectTransform.localRot;
    raw->objectTransform.scale = source->objectTransform.scale;
    raw->objectTransform.MarkChanged();
    remap[source->handle().get()] = raw->handle();
    copyOf[source] = raw;
    objects.push_back(std::move(copy));
    ++structureVersion;
  }
  for (GameObject* source : sources) {
    for (GameObject* child : source->childObjects) {
      AttachUnder(*copyOf[child], *copyOf[source]);
    }
  }
  std::vector<std::pair<const Component*, std::shared_ptr<ObjectHandle>>> componentHandles;
  for (GameObject* source : sources) {
    for (const auto& component : source->ownedComponents) {
      auto handle = std::make_shared<ObjectHandle>();
      remap[component->handle().get()] = handle;
      componentHandles.emplace_back(component.get(), handle);
    }
  }

  // Phase 2: the components, copied with their Refs remapped into the copy.
  std::vector<Component*> copiedComponents;
  {
    RefRemapScope scope(remap);
    std::size_t next = 0;
    for (GameObject* source : sources) {
      GameObject* copy = copyOf[source];
      for (const auto& component : source->ownedComponents) {
        auto& [sourceComponent, handle] = componentHandles[next++];
        if (component->cloner == nullptr) {
          Log::Warning("copy of '" + source->name() + "': a component cannot be copied and was left out");
          continue;
        }
        std::unique_ptr<Component> clone = component->cloner(*component);
        clone->AdoptHandle(handle);
        clone->owner = copy;
        copiedComponents.push_back(clone.get());
        copy->ownedComponents.push_back(std::move(clone));
        ++structureVersion;
      }
    }
  }

  GameObject* root = copyOf[&original];
  if (parent != nullptr) {
    AttachUnder(*root, *parent);
  }
  root->objectTransform.SetPosition(position);
  root->objectTransform.SetRotation(rotation);

  for (Component* component : copiedComponents) {
    component->OnCopied();
  }
  if (!isBuildingScene() && root->activeInHierarchy()) {
    WakeAndEnable(*root);
  }
  return Ref<GameObject>(root);
}

}  // namespace platform
