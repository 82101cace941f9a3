#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/Log.h"

namespace platform {

Engine::Engine() : routines(time) {
  assert(current == nullptr && "one engine at a time");
  current = this;
}

Engine::~Engine() {
  // Shutdown destroys every object the usual way (disable, then destroy) while the systems still
  // run, then the systems go, then all memory: Refs that outlive the engine read as unset.
  std::vector<Ref<GameObject>> roots;
  for (const auto& object : objects) {
    if (object->parentObject == nullptr) {
      roots.emplace_back(object.get());
    }
  }
  for (auto& root : roots) {
    if (root) {
      DestroyNow(*root.Get());
    }
  }
  roots.clear();
  destroyQueue.clear();
  startQueue.clear();
  for (auto& entry : prefabs) {
    entry.second.asset = nullptr;
  }
  systems.clear();
  systemsBySlot.clear();
  for (auto& object : objects) {
    graveyard.push_back(std::move(object));
  }
  objects.clear();
  ++structureVersion;
  SweepGraveyard(true);
  if (current == this) {
    current = nullptr;
  }
}

Engine& Engine::Current() {
  assert(current != nullptr && "no engine");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

Ref<GameObject> Engine::CreateGameObject(const std::string& name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, name);
  GameObject* raw = object.get();
  raw->creationOrder = nextCreationOrder++;
  raw->isAsset = IsBuildingAsset();
  objects.push_back(std::move(object));
  ++structureVersion;
  if (parent != nullptr) {
    raw->SetParent(parent, false);
  }
  return Ref<GameObject>(raw);
}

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
    raw->isAsset = IsBuildingAsset();
    raw->objectTransform.localPos = source->objectTransform.localPos;
    raw->objectTransform.localRot = source->objectTransform.localRot;
    raw->objectTransform.scale = source->objectTransform.scale;
    raw->objectTransform.MarkChanged();
    remap[source->Handle().get()] = raw->Handle();
    copyOf[source] = raw;
    objects.push_back(std::move(copy));
    ++structureVersion;
  }
  for (GameObject* source : sources) {
    GameObject* copy = copyOf[source];
    for (GameObject* child : source->children) {
      GameObject* childCopy = copyOf[child];
      childCopy->parentObject = copy;
      ++GameObject::hierarchyChanges;
      copy->children.push_back(childCopy);
    }
  }
  std::vector<std::pair<const Component*, std::shared_ptr<ObjectHandle>>> componentHandles;
  for (GameObject* source : sources) {
    for (const auto& component : source->components) {
      auto handle = std::make_shared<ObjectHandle>();
      remap[component->Handle().get()] = handle;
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
      for (const auto& component : source->components) {
        auto& [sourceComponent, handle] = componentHandles[next++];
        if (component->cloner == nullptr) {
          Log::Warning("copy of '" + source->name() + "': a component cannot be copied and was left out");
          continue;
        }
        std::unique_ptr<Component> clone = component->cloner(*component);
        clone->AdoptHandle(handle);
        clone->owner = copy;
        copiedComponents.push_back(clone.get());
        copy->components.push_back(std::move(clone));
        ++structureVersion;
      }
    }
  }

  GameObject* root = copyOf[&original];
  if (parent != nullptr) {
    root->parentObject = parent;
    ++GameObject::hierarchyChanges;
    parent->children.push_back(root);
  }
  root->objectTransform.SetPosition(position);
  root->objectTransform.SetRotation(rotation);

  for (Component* component : copiedComponents) {
    component->OnCopied();
  }
  if (!IsBuildingScene() && root->activeInHierarchy()) {
    WakeAndEnable(*root);
  }
  return Ref<GameObject>(root);
}

void Engine::Destroy(GameObject& object, double delayS) {
  if (object.isDestroyed) {
    return;
  }
  if (delayS > 0.0) {
    Ref<GameObject> target(&object);
    routines.Schedule(object.Handle(), "__destroy", delayS, [this, target] {
      if (target) {
        Destroy(*target.Get());
      }
    });
    return;
  }
  if (object.isDestroyRequested) {
    return;
  }
  object.isDestroyRequested = true;
  destroyQueue.emplace_back(&object);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Only a root can survive on its own; a child follows its root.
  GameObject& root = object.Root();
  root.isPersistent = true;
}

GameObject* Engine::Find(const std::string& name) const {
  for (const auto& object : objects) {
    if (object->objectName == name && object->activeInHierarchy()) {
      return object.get();
    }
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (const auto& object : objects) {
    if (object->objectTag == tag && object->activeInHierarchy()) {
      return object.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects) {
    if (object->objectTag == tag && object->activeInHierarchy()) {
      found.push_back(object.get());
    }
  }
  return found;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> all;
  for (const auto& object : objects) {
    if (!object->isAsset && !object->isDestroyed) {
      all.push_back(object.get());
    }
  }
  return all;
}

void Engine::RegisterPrefab(const std::string& name, std::function<Ref<GameObject>(Engine&)> builder) {
  prefabs[name] = PrefabEntry{std::move(builder), nullptr};
}

Ref<GameObject> Engine::LoadPrefab(const std::string& name) {
  auto it = prefabs.find(name);
  if (it == prefabs.end()) {
    Log::Error("resource not found: " + name);
    return nullptr;
  }
  if (!it->second.asset) {
    ++assetDepth;
    it->second.asset = it->second.builder(*this);
    --assetDepth;
    if (it->second.asset) {
      it->second.asset->isPersistent = true;  // assets outlive scene loads
    }
  }
  return it->second.asset;
}

void Engine::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
  scenes.push_back(SceneEntry{name, buildIndex, std::move(builder)});
}

bool Engine::HasScene(const std::string& name) const {
  return std::any_of(scenes.begin(), scenes.end(), [&](const SceneEntry& s) { return s.name == name; });
}

void Engine::LoadScene(const std::string& name) {
  for (const auto& scene : scenes) {
    if (scene.name == name) {
      pendingScene = scene;
      return;
    }
  }
  Log::Error("scene not found: " + name);
}

void Engine::LoadScene(int buildIndex) {
  for (const auto& scene : scenes) {
    if (scene.buildIndex == buildIndex) {
      pendingScene = scene;
      return;
    }
  }
  Log::Error("scene not found: build index " + std::to_string(buildIndex));
}

void Engine::ReloadScene() {
  if (activeSceneName.empty()) {
    Log::Error("no scene to reload");
    return;
  }
  LoadScene(activeSceneName);
}

int Engine::AddSceneLoadedHandler(SceneLoadedHandler handler) {
  int id = nextHandlerId++;
  sceneLoadedHandlers[id] = std::move(handler);
  return id;
}

void Engine::RemoveSceneLoadedHandler(int id) { sceneLoadedHandlers.erase(id); }

void Engine::ApplyPendingSceneLoad() {
  if (!pendingScene) {
    return;
  }
  SceneEntry scene = std::move(*pendingScene);
  pendingScene.reset();
  LoadSceneNow(scene);
}

void Engine::LoadSceneNow(const SceneEntry& scene) {
  for (std::size_t i = 0; i < systems.size(); ++i) {
    systems[i]->SceneUnloading();
  }
  // Every object of the old scene goes, survivors and assets stay.
  std::vector<GameObject*> doomed;
  for (const auto& object : objects) {
    if (object->parentObject == nullptr && !object->isPersistent && !object->isAsset && !object->isDestroyed) {
      doomed.push_back(object.get());
    }
  }
  for (GameObject* root : doomed) {
    DestroyNow(*root);
  }
  destroyQueue.clear();
  SweepGraveyard(false);

  activeSceneName = scene.name;
  activeSceneIndex = scene.buildIndex;
  std::size_t firstNew = objects.size();
  ++buildDepth;
  scene.builder(*this);
  --buildDepth;

  // Wake and enable what the builder made, in creation order; objects that a wake deactivates
  // before their turn stay asleep.
  std::vector<Ref<GameObject>> built;
  for (std::size_t i = firstNew; i < objects.size(); ++i) {
    if (objects[i]->parentObject == nullptr && !objects[i]->isAsset) {
      built.emplace_back(objects[i].get());
    }
  }
  for (auto& root : built) {
    if (root && root->activeInHierarchy()) {
      WakeAndEnable(*root.Get());
    }
  }
  auto handlers = sceneLoadedHandlers;
  for (auto& [id, handler] : handlers) {
    handler(activeSceneName, activeSceneIndex);
  }
}

double Engine::PhysicsInterpolation() const {
  if (time.fixedStepUs <= 0) {
    return 1.0;
  }
  return std::clamp(static_cast<double>(accumulatorUs) / static_cast<double>(time.fixedStepUs), 0.0, 1.0);
}

void Engine::NotifyActivated(GameObject& object) {
  if (IsBuildingScene()) {
    return;  // the load wakes everything once the builder is done
  }
  WakeAndEnable(object);
}

void Engine::WakeAndEnable(GameObject& object) {
  // Walk the subtree as it stands; each object is checked again when its turn comes, since a
  // wake may have switched it off or destroyed it meanwhile.
  std::vector<GameObject*> subtree;
  object.CollectSubtree(subtree);
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  for (auto& ref : refs) {
    if (!ref || !ref->activeInHierarchy()) {
      continue;
    }
    GameObject& at = *ref.Get();
    std::vector<Ref<Component>> components;
    for (auto& component : at.components) {
      components.emplace_back(component.get());
    }
    for (auto& component : components) {
      if (!component || !at.activeInHierarchy()) {
        continue;
      }
      if (!component->hasAwoken) {
        component->hasAwoken = true;
        component->Awake();
      }
      if (component->isEnabled && !component->isEnabledNotified && at.activeInHierarchy()) {
        component->isEnabledNotified = true;
        component->OnEnable();
        if (!component->hasStarted && !component->isStartQueued) {
          component->isStartQueued = true;
          startQueue.push_back(component);
        }
      }
    }
  }
}

void Engine::NotifyDeactivated(GameObject& object) {
  std::vector<GameObject*> subtree;
  object.CollectSubtree(subtree);
  for (GameObject* at : subtree) {
    for (auto& component : at->components) {
      routines.StopAll(component->Handle().get());
      if (component->isEnabledNotified) {
        component->isEnabledNotified = false;
        component->OnDisable();
      }
    }
  }
}

void Engine::NotifyComponentAdded(GameObject& object, Component& component) {
  ++structureVersion;
  if (IsBuildingScene() || !object.activeInHierarchy()) {
    return;
  }
  component.hasAwoken = true;
  component.Awake();
  if (component.isEnabled && !component.isEnabledNotified && object.activeInHierarchy()) {
    component.isEnabledNotified = true;
    component.OnEnable();
    component.isStartQueued = true;
    startQueue.emplace_back(&component);
  }
}

void Engine::NotifyComponentEnabled(Component& component, bool enabled) {
  GameObject& object = component.gameObject();
  if (IsBuildingScene() || !object.activeInHierarchy() || !component.hasAwoken) {
    return;
  }
  if (enabled && !component.isEnabledNotified) {
    component.isEnabledNotified = true;
    component.OnEnable();
    if (!component.hasStarted && !component.isStartQueued) {
      component.isStartQueued = true;
      startQueue.emplace_back(&component);
    }
  } else if (!enabled && component.isEnabledNotified) {
    component.isEnabledNotified = false;
    component.OnDisable();
  }
}

void Engine::RunStarts() {
  // Starts may activate more objects; those start in the next pass of this frame or the next.
  std::vector<Ref<Component>> pending;
  pending.swap(startQueue);
  for (auto& component : pending) {
    if (!component) {
      continue;
    }
    component->isStartQueued = false;
    if (component->hasStarted) {
      continue;
    }
    if (!component->IsActiveAndEnabled()) {
      continue;  // starts when it is next enabled
    }
    component->hasStarted = true;
    component->Start();
  }
}

template <typename Fn>
void Engine::ForEachActiveComponent(unsigned char hook, Fn&& fn) {
  // Components that may take this hook, in object then component order; rebuilt whenever an
  // object or component comes or goes, so a pass does not walk every object of the scene.
  HookCandidates& cache = hookCandidates[hook == Component::kUpdateHook ? 0 : hook == Component::kLateUpdateHook ? 1 : 2];
  if (cache.version != structureVersion) {
    cache.version = structureVersion;
    cache.components.clear();
    for (const auto& object : objects) {
      for (const auto& component : object->components) {
        component->unusedHooks |= Component::UnusedHooksOfType(*component);
        if ((component->unusedHooks & hook) == 0) {
          cache.components.push_back(component.get());
        }
      }
    }
  }
  std::vector<Ref<Component>> calls;
  calls.swap(hookSnapshot);
  calls.clear();
  const GameObject* lastOwner = nullptr;
  bool isLastOwnerActive = false;
  for (Component* component : cache.components) {
    if (!component->isEnabled || !component->hasStarted || (component->unusedHooks & hook) != 0) {
      continue;
    }
    if (component->owner != lastOwner) {
      lastOwner = component->owner;
      isLastOwnerActive = lastOwner->activeInHierarchy();
    }
    if (isLastOwnerActive) {
      calls.emplace_back(component);
    }
  }
  // A hook may add or destroy objects, so the calls run on this snapshot.
  for (auto& component : calls) {
    if (component && component->IsActiveAndEnabled()) {
      fn(*component.Get());
      if (component && (component->unusedHooks & hook) != 0) {
        cache.version = 0;  // it turned out to leave the hook alone: drop it at the next pass
      }
    }
  }
  calls.clear();
  if (hookSnapshot.capacity() < calls.capacity()) {
    hookSnapshot.swap(calls);
  }
}

void Engine::RunPhysics() {
  accumulatorUs += time.frameUs;
  int steps = 0;
  while (accumulatorUs >= time.fixedStepUs && time.fixedStepUs > 0) {
    if (steps == maxStepsPerFrame) {
      // Too far behind: drop the backlog instead of spiralling.
      accumulatorUs = 0;
      break;
    }
    accumulatorUs -= time.fixedStepUs;
    time.fixedUs += time.fixedStepUs;
    time.isInFixedStep = true;
    ForEachActiveComponent(Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
    for (std::size_t i = 0; i < systems.size(); ++i) {
      systems[i]->PhysicsStep(Clock::ToSeconds(time.fixedStepUs));
    }
    time.isInFixedStep = false;
    ++steps;
  }
}

void Engine::DestroyNow(GameObject& root) {
  if (root.isDestroyed) {
    return;
  }
  std::vector<GameObject*> subtree;
  root.CollectSubtree(subtree);
  // Disable before destroy, on the whole subtree, then destroy.
  for (GameObject* at : subtree) {
    for (auto& component : at->components) {
      routines.StopAll(component->Handle().get());
      routines.CancelAll(component->Handle().get());
      if (component->isEnabledNotified) {
        component->isEnabledNotified = false;
        component->OnDisable();
      }
    }
  }
  for (GameObject* at : subtree) {
    for (auto& component : at->components) {
      if (component->hasAwoken) {
        component->OnDestroy();
      }
    }
  }
  for (GameObject* at : subtree) {
    at->isDestroyed = true;
    for (std::size_t i = 0; i < systems.size(); ++i) {
      systems[i]->ObjectDestroyed(*at);
    }
    at->MarkDestroyed();
    for (auto& component : at->components) {
      component->MarkDestroyed();
    }
  }
  if (root.parentObject != nullptr) {
    auto& siblings = root.parentObject->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
    root.parentObject = nullptr;
    ++GameObject::hierarchyChanges;
  }
  std::unordered_set<GameObject*> dead(subtree.begin(), subtree.end());
  for (auto& object : objects) {
    if (object && dead.count(object.get()) != 0) {
      graveyard.push_back(std::move(object));
    }
  }
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
  ++structureVersion;
}

void Engine::RunDestruction() {
  std::vector<Ref<GameObject>> queue;
  queue.swap(destroyQueue);
  for (auto& object : queue) {
    if (object) {
      DestroyNow(*object.Get());
    }
  }
}

void Engine::SweepGraveyard(bool freeEverything) {
  auto unlink = [](GameObject& object) {
    if (object.parentObject != nullptr) {
      auto& siblings = object.parentObject->children;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
      object.parentObject = nullptr;
      ++GameObject::hierarchyChanges;
    }
    for (GameObject* child : object.children) {
      child->parentObject = nullptr;
      ++GameObject::hierarchyChanges;
    }
    object.children.clear();
  };
  if (freeEverything) {
    for (auto& object : graveyard) {
      unlink(*object);
    }
    graveyard.clear();
    return;
  }
  // Free unreferenced objects until nothing more comes free (freeing one drops the Refs its
  // components held). Destroyed objects that refer to each other stay until the engine ends.
  bool freedAny = true;
  while (freedAny) {
    freedAny = false;
    for (auto& object : graveyard) {
      long refs = object->RefCount();
      for (auto& component : object->components) {
        refs += component->RefCount();
      }
      if (refs == 0) {
        unlink(*object);
        object.reset();
        freedAny = true;
      }
    }
    graveyard.erase(std::remove(graveyard.begin(), graveyard.end(), nullptr), graveyard.end());
  }
}

void Engine::Step(double frameS) {
  std::int64_t frameUs = Clock::ToMicros(frameS);
  ++time.frameCount;
  time.unscaledFrameUs = frameUs;
  time.frameUs = static_cast<std::int64_t>(static_cast<double>(frameUs) * time.timeScale + 0.5);
  time.realUs += frameUs;
  time.gameUs += time.frameUs;

  for (std::size_t i = 0; i < systems.size(); ++i) {
    systems[i]->BeginFrame();
  }
  RunStarts();
  RunPhysics();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    systems[i]->AfterPhysics(PhysicsInterpolation());
  }
  RunStarts();
  ForEachActiveComponent(Component::kUpdateHook, [](Component& c) { c.Update(); });
  routines.RunDue();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    systems[i]->Animate(Clock::ToSeconds(time.frameUs), Clock::ToSeconds(time.unscaledFrameUs));
  }
  ForEachActiveComponent(Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
  RunDestruction();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    systems[i]->Render(PhysicsInterpolation());
  }
  for (std::size_t i = 0; i < systems.size(); ++i) {
    systems[i]->EndFrame();
  }
  ApplyPendingSceneLoad();
}

void Engine::StepFrames(int n, double frameS) {
  for (int i = 0; i < n && !isQuitRequested; ++i) {
    Step(frameS);
  }
}

void Engine::StepSeconds(double seconds, double frameS) {
  // Real time, so that this also advances while the time scale is 0.
  std::int64_t until = time.realUs + Clock::ToMicros(seconds);
  while (time.realUs < until && !isQuitRequested) {
    Step(frameS);
  }
}

void Engine::Quit(int code) {
  isQuitRequested = true;
  exitCode = code;
}

void Engine::SetApplicationPaused(bool paused) {
  std::vector<Ref<Component>> snapshot;
  for (const auto& object : objects) {
    if (object->activeInHierarchy()) {
      for (const auto& component : object->components) {
        snapshot.emplace_back(component.get());
      }
    }
  }
  for (auto& component : snapshot) {
    if (component && component->IsActiveAndEnabled()) {
      component->OnApplicationPause(paused);
    }
  }
}

}  // namespace platform
