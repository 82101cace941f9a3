#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/Log.h"

namespace platform {

// Members initialize in declaration order, so the header must keep declaring time before routines,
// which is constructed from it.
Engine::Engine() : routines(time) {
  assert(current == nullptr && "one engine at a time");
  current = this;
}

Engine::~Engine() {
  // Shutdown destroys every object the usual way (disable, then destroy) while the systems still
  // run, then the systems go, then all memory: Refs that outlive the engine read as unset.
  std::vector<Ref<GameObject>> roots;
  // Held as Refs because the hooks run by one root's destruction may destroy another root in this
  // list.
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
  // The engine's own Refs are dropped here, before the memory they refer to is freed.
  roots.clear();
  destroyQueue.clear();
  startQueue.clear();
  for (auto& entry : prefabs) {
    entry.second.asset = nullptr;
  }
  systems.clear();
  systemsBySlot.clear();
  // Normally empty by now; what is left was created by hooks during the teardown above and is
  // freed without any hooks.
  for (auto& object : objects) {
    graveyard.push_back(std::move(object));
  }
  objects.clear();
  ++structureVersion;
  SweepGraveyard(true);
  // Leaves the slot alone when another engine has taken it over.
  if (current == this) {
    current = nullptr;
  }
}

template <typename Fn>
void Engine::ForEachSystem(Fn&& fn) {
  // By index: a system added during the walk (X::Of inside a hook) joins at its end.
  for (std::size_t i = 0; i < systems.size(); ++i) {
    // The vector is indexed afresh each time because adding a system may reallocate it; the system
    // itself stays put behind its unique_ptr.
    fn(*systems[i]);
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
  // Whatever is created while LoadPrefab runs a builder counts as an asset, which keeps it out of
  // AllObjects and out of the scene's unload and wake passes.
  raw->isAssetObject = isBuildingAsset();
  GameObject::NoteActivationChange();
  // Appending keeps the list in creation order, which the searches, the hook passes and
  // LoadSceneNow rely on.
  objects.push_back(std::move(object));
  ++structureVersion;
  if (parent != nullptr) {
    raw->SetParent(parent, false);
  }
  return Ref<GameObject>(raw);
}

// Only records the request: the object stays in the live list until RunDestruction. A delayed
// request does not set hasDestroyRequest, so a later immediate Destroy still takes effect first.
void Engine::Destroy(GameObject& object, double delayS) {
  if (object.isDestroyed) {
    return;
  }
  if (delayS > 0.0) {
    // The callback holds a Ref, so it does nothing if the object is gone by then. Otherwise it
    // queues the object, and since Step runs due calls before RunDestruction, the object goes in
    // that same frame.
    Ref<GameObject> target(&object);
    routines.Schedule(object.handle(), "__destroy", delayS, [this, target] {
      if (target) {
        Destroy(*target.Get());
      }
    });
    return;
  }
  if (object.hasDestroyRequest) {
    return;
  }
  object.hasDestroyRequest = true;
  destroyQueue.emplace_back(&object);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Only a root can survive on its own; a child follows its root.
  GameObject& root = object.root();
  // LoadSceneNow reads this flag on roots only, so setting it on a child would not keep the child.
  root.isMarkedPersistent = true;
}

// Linear scan in creation order, so among active objects of the same name the oldest wins; nullptr
// when there is none.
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

// Objects queued by Destroy are still listed until RunDestruction. The isDestroyed test matters to
// a system that calls this from ObjectDestroyed, when objects are already flagged but not yet
// moved out of the list.
std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> all;
  for (const auto& object : objects) {
    if (!object->isAssetObject && !object->isDestroyed) {
      all.push_back(object.get());
    }
  }
  return all;
}

// Registering a name again replaces the builder and forgets the cached asset, so the next
// LoadPrefab builds anew.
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
    // A depth rather than a flag: a builder may load another prefab, and asset mode must last
    // until the outermost builder returns. The iterator stays valid even if the builder registers
    // prefabs, since std::map insertion does not move entries.
    ++assetDepth;
    it->second.asset = it->second.builder(*this);
    --assetDepth;
    // A builder that returns an unset Ref leaves nothing cached, so the next load runs it again.
    if (it->second.asset) {
      it->second.asset->isMarkedPersistent = true;  // assets outlive scene loads
    }
  }
  return it->second.asset;
}

// Duplicates are not rejected; both LoadScene overloads take the first entry that matches.
void Engine::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
  scenes.push_back(SceneEntry{name, buildIndex, std::move(builder)});
}

bool Engine::HasScene(const std::string& name) const {
  return std::any_of(scenes.begin(), scenes.end(), [&](const SceneEntry& s) { return s.name == name; });
}

// Stores a copy of the entry, so the last valid request before the load wins. An unknown name is
// logged and leaves an earlier request pending.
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
  if (activeName.empty()) {
    Log::Error("no scene to reload");
    return;
  }
  LoadScene(activeName);
}

int Engine::AddSceneLoadedHandler(SceneLoadedHandler handler) {
  // Ids only grow and are never reused, so an old id cannot remove a newer handler; the map also
  // calls handlers in the order they were added.
  int id = nextHandlerId++;
  sceneLoadedHandlers[id] = std::move(handler);
  return id;
}

void Engine::RemoveSceneLoadedHandler(int id) { sceneLoadedHandlers.erase(id); }

void Engine::ApplyPendingSceneLoad() {
  if (!pendingScene) {
    return;
  }
  // Taken out and reset before loading, so that a LoadScene call made by the builder or a hook
  // becomes a new request instead of being wiped.
  SceneEntry scene = std::move(*pendingScene);
  pendingScene.reset();
  LoadSceneNow(scene);
}

void Engine::LoadSceneNow(const SceneEntry& scene) {
  ForEachSystem([&](EngineSystem& system) { system.SceneUnloading(); });
  // Every object of the old scene goes, survivors and assets stay.
  std::vector<GameObject*> doomed;
  for (const auto& object : objects) {
    if (object->parentObject == nullptr && !object->isMarkedPersistent && !object->isAssetObject &&
        !object->isDestroyed) {
      doomed.push_back(object.get());
    }
  }
  // Plain pointers suffice: a root destroyed meanwhile by another's hook is only moved to the
  // graveyard, and DestroyNow returns at once for it.
  for (GameObject* root : doomed) {
    DestroyNow(*root);
  }
  destroyQueue.clear();
  if (hookPassDepth == 0) {
    SweepGraveyard(false);  // a hook pass still holds plain pointers into the graveyard otherwise
  }

  // Set before the builder runs, so the builder and every Awake already see the new scene's name
  // and index.
  activeName = scene.name;
  activeIndex = scene.buildIndex;
  // The survivors fill the list up to here and CreateGameObject appends, so everything from this
  // index on comes from the builder.
  std::size_t firstNew = objects.size();
  // While this is above zero the Notify functions for activation, adding and enabling hold back
  // Awake and OnEnable, so no hook sees a half-built scene.
  ++buildDepth;
  scene.builder(*this);
  --buildDepth;

  // Wake and enable what the builder made, in creation order; objects that a wake deactivates
  // before their turn stay asleep.
  std::vector<Ref<GameObject>> built;
  for (std::size_t i = firstNew; i < objects.size(); ++i) {
    if (objects[i]->parentObject == nullptr && !objects[i]->isAssetObject) {
      built.emplace_back(objects[i].get());
    }
  }
  for (auto& root : built) {
    if (root && root->activeInHierarchy()) {
      WakeAndEnable(*root.Get());
    }
  }
  // Iterates a copy so that handlers may add or remove handlers; one removed during this loop is
  // still called this time.
  auto handlers = sceneLoadedHandlers;
  for (auto& [id, handler] : handlers) {
    handler(activeName, activeIndex);
  }
}

// With a 20000 us step and 10000 us left in the accumulator this gives 0.5. Without a valid step
// it gives 1.0, and the clamp covers an accumulator that holds more than one step.
double Engine::PhysicsInterpolation() const {
  if (time.fixedStepUs <= 0) {
    return 1.0;
  }
  return std::clamp(static_cast<double>(accumulatorUs) / static_cast<double>(time.fixedStepUs), 0.0, 1.0);
}

void Engine::NotifyActivated(GameObject& object) {
  if (isBuildingScene()) {
    return;  // the load wakes everything once the builder is done
  }
  WakeAndEnable(object);
}

// Awake and OnEnable run back to back for each component, parts of the subtree in turn, so an
// OnEnable cannot count on later components having awoken.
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
    // Copied because an Awake may add components and reallocate the owner's list; those are woken
    // by NotifyComponentAdded instead.
    std::vector<Ref<Component>> snapshot;
    for (auto& component : at.ownedComponents) {
      snapshot.emplace_back(component.get());
    }
    for (auto& component : snapshot) {
      if (!component || !at.activeInHierarchy()) {
        continue;
      }
      if (!component->hasAwoken) {
        // Set before the call, so that an activation triggered from inside Awake does not wake the
        // component twice.
        component->hasAwoken = true;
        component->Awake();
      }
      if (component->isEnabled && at.activeInHierarchy()) {
        DeliverEnable(*component);
      }
    }
  }
}

// Stops routines but, unlike DestroyNow, does not cancel scheduled calls. Components whose
// OnDisable was already delivered are passed over by DeliverDisable.
void Engine::NotifyDeactivated(GameObject& object) {
  std::vector<GameObject*> subtree;
  object.CollectSubtree(subtree);
  for (GameObject* at : subtree) {
    for (auto& component : at->ownedComponents) {
      routines.StopAll(component->handle().get());
      DeliverDisable(*component);
    }
  }
}

// The version is bumped even when waking is put off, since the cached lists must include the
// component either way.
void Engine::NotifyComponentAdded(GameObject& object, Component& component) {
  ++structureVersion;
  if (isBuildingScene() || !object.activeInHierarchy()) {
    return;
  }
  component.hasAwoken = true;
  component.Awake();
  if (component.isEnabled && object.activeInHierarchy()) {
    DeliverEnable(component);
  }
}

void Engine::NotifyComponentEnabled(Component& component, bool enabled) {
  GameObject& object = component.gameObject();
  // A component that has not awoken needs nothing here: WakeAndEnable reads isEnabled when its
  // turn comes.
  if (isBuildingScene() || !object.activeInHierarchy() || !component.hasAwoken) {
    return;
  }
  if (enabled) {
    DeliverEnable(component);
  } else {
    DeliverDisable(component);
  }
}

void Engine::DeliverEnable(Component& component) {
  if (component.isEnabledNotified) {
    return;
  }
  // Set before the hook, so that a component that disables itself inside OnEnable still gets its
  // matching OnDisable.
  component.isEnabledNotified = true;
  component.OnEnable();
  // Queued once: a component enabled again before its first Start still starts only once.
  if (!component.hasStarted && !component.isStartQueued) {
    component.isStartQueued = true;
    startQueue.emplace_back(&component);
  }
}

void Engine::DeliverDisable(Component& component) {
  if (!component.isEnabledNotified) {
    return;
  }
  component.isEnabledNotified = false;
  component.OnDisable();
}

void Engine::RunStarts() {
  // Starts may activate more objects; those start in the next pass of this frame or the next.
  std::vector<Ref<Component>> pending;
  pending.swap(startQueue);
  for (auto& component : pending) {
    if (!component) {
      continue;
    }
    // Cleared before the activity check, so that a component skipped as inactive can be queued
    // again by its next DeliverEnable.
    component->isStartQueued = false;
    if (component->hasStarted) {
      continue;
    }
    if (!component->isActiveAndEnabled()) {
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
  HookCandidates& cache = hookCandidates[hook == Component::kUpdateHook       ? 0
                                         : hook == Component::kLateUpdateHook ? 1
                                                                              : 2];
  if (cache.version != structureVersion) {
    cache.version = structureVersion;
    cache.components.clear();
    for (const auto& object : objects) {
      for (const auto& component : object->ownedComponents) {
        component->MergeUnusedHooksOfType();
        if ((component->unusedHooks & hook) == 0) {
          cache.components.push_back(component.get());
        }
      }
    }
  }
  std::vector<Component*> calls;
  // Takes the shared buffer for this pass; a pass nested inside a hook finds it empty and grows
  // its own.
  calls.swap(hookSnapshot);
  calls.clear();
  const GameObject* lastOwner = nullptr;
  bool isLastOwnerActive = false;
  for (Component* component : cache.components) {
    if (!component->isEnabled || !component->hasStarted || (component->unusedHooks & hook) != 0) {
      continue;
    }
    // Components of one object sit next to each other in the list, so activity is looked up once
    // per object.
    if (component->owner != lastOwner) {
      lastOwner = component->owner;
      isLastOwnerActive = lastOwner->activeInHierarchy();
    }
    if (isLastOwnerActive) {
      calls.emplace_back(component);
    }
  }
  // A hook may add or destroy objects, so the calls run on this snapshot. Plain pointers: a
  // destroyed component stays in memory (the graveyard is not swept while a pass runs).
  ++hookPassDepth;
  for (Component* component : calls) {
    // Checked again because an earlier call in this pass may have destroyed or disabled the
    // component.
    if (component->isAlive() && component->isActiveAndEnabled()) {
      fn(*component);
      if (component->isAlive() && (component->unusedHooks & hook) != 0) {
        // structureVersion starts at 1 and only grows, so 0 never matches and forces a rebuild.
        cache.version = 0;  // it turned out to leave the hook alone: drop it at the next pass
      }
    }
  }
  --hookPassDepth;
  calls.clear();
  // Hands the buffer back unless a nested pass has left a larger one.
  if (hookSnapshot.capacity() < calls.capacity()) {
    hookSnapshot.swap(calls);
  }
}

// Turns frame time into whole fixed steps and carries the rest over: 50000 us with a 20000 us step
// runs two steps and keeps 10000.
void Engine::RunPhysics() {
  accumulatorUs += time.frameUs;
  int steps = 0;
  while (accumulatorUs >= time.fixedStepUs && time.fixedStepUs > 0) {
    // With a limit of 5 and a 20000 us step, 110000 us runs five steps and keeps 10000, while
    // 130000 us leaves 30000 after five and drops it.
    if (steps == maxStepsPerFrame) {
      // Too far behind: drop the backlog instead of spiralling.
      accumulatorUs = 0;
      break;
    }
    accumulatorUs -= time.fixedStepUs;
    time.fixedUs += time.fixedStepUs;
    time.isInFixedStep = true;
    ForEachActiveComponent(Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
    ForEachSystem([&](EngineSystem& system) { system.PhysicsStep(Clock::ToSeconds(time.fixedStepUs)); });
    time.isInFixedStep = false;
    ++steps;
  }
}

void Engine::DestroyNow(GameObject& root) {
  if (root.isDestroyed) {
    return;
  }
  // Three separate passes, so that every OnDisable and OnDestroy runs before any object of the
  // subtree is marked destroyed.
  std::vector<GameObject*> subtree;
  root.CollectSubtree(subtree);
  // Disable before destroy, on the whole subtree, then destroy.
  for (GameObject* at : subtree) {
    for (auto& component : at->ownedComponents) {
      routines.StopAll(component->handle().get());
      routines.CancelAll(component->handle().get());
      DeliverDisable(*component);
    }
  }
  for (GameObject* at : subtree) {
    for (auto& component : at->ownedComponents) {
      // A component that never woke gets no OnDestroy.
      if (component->hasAwoken) {
        component->OnDestroy();
      }
    }
  }
  for (GameObject* at : subtree) {
    at->isDestroyed = true;
    GameObject::NoteActivationChange();
    ForEachSystem([&](EngineSystem& system) { system.ObjectDestroyed(*at); });
    at->MarkDestroyed();
    for (auto& component : at->ownedComponents) {
      component->MarkDestroyed();
    }
  }
  // Only the root is cut loose; links inside the subtree stay until Unlink, just before the memory
  // is freed.
  DetachFromParent(root);
  std::unordered_set<GameObject*> dead(subtree.begin(), subtree.end());
  for (auto& object : objects) {
    if (object && dead.count(object.get()) != 0) {
      graveyard.push_back(std::move(object));
    }
  }
  // Moving objects out left null entries behind; std::remove keeps the others in creation order.
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
  ++structureVersion;
}

void Engine::RunDestruction() {
  std::vector<Ref<GameObject>> queue;
  // Swapped out first, so a Destroy called from an OnDestroy waits for the next RunDestruction.
  // Entries that already went with their parent read as unset and are skipped.
  queue.swap(destroyQueue);
  for (auto& object : queue) {
    if (object) {
      DestroyNow(*object.Get());
    }
  }
}

// Expects a child without a parent: it does not take the child out of a previous parent's list.
void Engine::AttachUnder(GameObject& child, GameObject& parent) {
  child.parentObject = &parent;
  parent.childObjects.push_back(&child);
  ++GameObject::hierarchyChanges;
  GameObject::NoteActivationChange();
  child.objectTransform.ForgetWorld();
}

void Engine::DetachFromParent(GameObject& object) {
  if (object.parentObject == nullptr) {
    return;
  }
  auto& siblings = object.parentObject->childObjects;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  object.parentObject = nullptr;
  ++GameObject::hierarchyChanges;
  GameObject::NoteActivationChange();
  object.objectTransform.ForgetWorld();
}

void Engine::Unlink(GameObject& object) {
  DetachFromParent(object);
  // Clears the children's links directly, because DetachFromParent would erase from the list being
  // walked.
  for (GameObject* child : object.childObjects) {
    child->parentObject = nullptr;
    ++GameObject::hierarchyChanges;
    GameObject::NoteActivationChange();
    child->objectTransform.ForgetWorld();
  }
  object.childObjects.clear();
}

void Engine::SweepGraveyard(bool freeEverything) {
  if (freeEverything) {
    for (auto& object : graveyard) {
      Unlink(*object);
    }
    graveyard.clear();
    return;
  }
  // Freeing an object drops the Refs its components held, which may free more.
  FreeUnreferenced();
  while (FreeUnreachable()) {
    FreeUnreferenced();
  }
}

bool Engine::FreeUnreferenced() {
  bool freedSome = false;
  bool freedAny = true;
  while (freedAny) {
    freedAny = false;
    for (auto& object : graveyard) {
      long refs = object->refCount();
      for (auto& component : object->ownedComponents) {
        refs += component->refCount();
      }
      if (refs == 0) {
        Unlink(*object);
        object.reset();
        freedAny = true;
        freedSome = true;
      }
    }
    graveyard.erase(std::remove(graveyard.begin(), graveyard.end(), nullptr), graveyard.end());
  }
  return freedSome;
}

bool Engine::FreeUnreachable() {
  // Destroyed objects that refer to each other (a bike's parts, a page and its buttons). A Ref held
  // by a destroyed object keeps its target only while that holder is itself kept: an object is kept
  // when some other Ref (a static instance, a live object, a local) reaches it, and so is all it
  // reaches. What a component holds is learnt by copying it while the copy's Refs are captured; a
  // component that cannot be copied keeps whatever it refers to.
  if (graveyard.empty()) {
    return false;
  }
  const std::size_t count = graveyard.size();
  std::unordered_map<const ObjectHandle*, std::size_t> indexOf;
  std::vector<long> otherRefs(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    GameObject& object = *graveyard[i];
    indexOf.emplace(object.handle().get(), i);
    otherRefs[i] += object.refCount();
    for (auto& component : object.ownedComponents) {
      indexOf.emplace(component->handle().get(), i);
      otherRefs[i] += component->refCount();
    }
  }
  std::vector<std::vector<std::size_t>> reaches(count);
  std::vector<const ObjectHandle*> held;
  for (std::size_t i = 0; i < count; ++i) {
    for (auto& component : graveyard[i]->ownedComponents) {
      if (component->cloner == nullptr) {
        continue;
      }
      held.clear();
      {
        RefCaptureScope capture(held);
        component->cloner(*component);  // the copy holds nothing and goes at once
      }
      for (const ObjectHandle* handle : held) {
        auto found = indexOf.find(handle);
        if (found != indexOf.end()) {
          --otherRefs[found->second];
          reaches[i].push_back(found->second);
        }
      }
    }
  }
  std::vector<char> isKept(count, 0);
  std::vector<std::size_t> pending;
  for (std::size_t i = 0; i < count; ++i) {
    // Below 0 a copy captured a Ref its component does not own: keep the object rather than guess.
    if (otherRefs[i] != 0) {
      isKept[i] = 1;
      pending.push_back(i);
    }
  }
  while (!pending.empty()) {
    std::size_t at = pending.back();
    pending.pop_back();
    for (std::size_t next : reaches[at]) {
      if (isKept[next] == 0) {
        isKept[next] = 1;
        pending.push_back(next);
      }
    }
  }
  bool freedAny = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (isKept[i] == 0) {
      Unlink(*graveyard[i]);
      graveyard[i].reset();
      freedAny = true;
    }
  }
  graveyard.erase(std::remove(graveyard.begin(), graveyard.end(), nullptr), graveyard.end());
  return freedAny;
}

void Engine::Step(double frameS) {
  std::int64_t frameUs = Clock::ToMicros(frameS);
  ++time.frameCount;
  time.unscaledFrameUs = frameUs;
  // Adding 0.5 rounds to the nearest microsecond: 16667 at scale 0.5 is 8333.5, which becomes
  // 8334. At scale 0 the physics accumulator gains nothing.
  time.frameUs = static_cast<std::int64_t>(static_cast<double>(frameUs) * time.timeScale + 0.5);
  time.realUs += frameUs;
  time.gameUs += time.frameUs;

  ForEachSystem([&](EngineSystem& system) { system.BeginFrame(); });
  RunStarts();
  RunPhysics();
  ForEachSystem([&](EngineSystem& system) { system.AfterPhysics(PhysicsInterpolation()); });
  RunStarts();
  ForEachActiveComponent(Component::kUpdateHook, [](Component& c) { c.Update(); });
  routines.RunDue();
  ForEachSystem([&](EngineSystem& system) {
    system.Animate(Clock::ToSeconds(time.frameUs), Clock::ToSeconds(time.unscaledFrameUs));
  });
  ForEachActiveComponent(Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
  RunDestruction();
  ForEachSystem([&](EngineSystem& system) { system.Render(PhysicsInterpolation()); });
  ForEachSystem([&](EngineSystem& system) { system.EndFrame(); });
  // Last, so that every system has finished the frame before the old scene's objects go.
  ApplyPendingSceneLoad();
}

void Engine::StepFrames(int n, double frameS) {
  for (int i = 0; i < n && !hasQuitRequest; ++i) {
    Step(frameS);
  }
}

void Engine::StepSeconds(double seconds, double frameS) {
  // Real time, so that this also advances while the time scale is 0.
  std::int64_t until = time.realUs + Clock::ToMicros(seconds);
  // Whole frames only: 0.1 s in frames of 0.03 s takes four frames and ends at 0.12 s. frameS must
  // be positive, or only a quit ends the loop.
  while (time.realUs < until && !hasQuitRequest) {
    Step(frameS);
  }
}

// Only sets the flag: the frame in progress runs to its end, and StepFrames and StepSeconds then
// stop.
void Engine::Quit(int code) {
  hasQuitRequest = true;
  exitStatus = code;
}

// Only tells the components; the clocks and the frame loop keep running. The snapshot of Refs lets
// a callback create or destroy objects.
void Engine::SetApplicationPaused(bool paused) {
  std::vector<Ref<Component>> snapshot;
  for (const auto& object : objects) {
    if (object->activeInHierarchy()) {
      for (const auto& component : object->ownedComponents) {
        snapshot.emplace_back(component.get());
      }
    }
  }
  for (auto& component : snapshot) {
    if (component && component->isActiveAndEnabled()) {
      component->OnApplicationPause(paused);
    }
  }
}

}  // namespace platform
