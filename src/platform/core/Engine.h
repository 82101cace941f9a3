#pragma once

// The engine: scene objects, scenes, the clocks, delayed calls, routines and the frame loop.
//
// Frame order (Step):
//   input (systems' BeginFrame) -> Start of components not yet started -> physics steps at the
//   fixed step from an accumulator (each: every FixedUpdate, then the systems' PhysicsStep, which
//   steps the world and delivers queued contacts) -> the systems' AfterPhysics (interpolated body
//   poses for this frame) -> Start of components activated since ->
//   Update -> due delayed calls, then routine resumptions -> systems' Animate (tweens) ->
//   LateUpdate -> destruction of what was destroyed this frame -> systems' Render -> a pending
//   scene load.
// Every list is walked over a snapshot: what a callback adds waits for the next pass.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace platform {

// A facility plugged into the frame loop (physics, tweens, input, rendering, audio, network).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(double /*stepS*/) {}
  // Once per frame after the frame's physics steps (none or several), with the fraction of a
  // fixed step elapsed since the last one.
  virtual void AfterPhysics(double /*interpolation*/) {}
  virtual void Animate(double /*gameDtS*/, double /*realDtS*/) {}
  virtual void EndFrame() {}
  virtual void Render(double /*interpolation*/) {}
  // Called just before an object's memory goes to the graveyard (after OnDestroy).
  virtual void ObjectDestroyed(GameObject& /*object*/) {}
  virtual void SceneUnloading() {}
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code talks to. There is one at a time.
  static Engine& Current();
  static bool HasCurrent();

  // --- objects ---
  Ref<GameObject> CreateGameObject(const std::string& name, GameObject* parent = nullptr);
  // Copies the subtree of original at a world position and rotation, under parent (or at the
  // root). Components are copied, Refs inside the subtree remapped to the copies. The copy wakes
  // at once when it is active.
  Ref<GameObject> Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                              GameObject* parent = nullptr);
  Ref<GameObject> Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Destroyed at the end of this frame, or after delayS seconds of game time.
  void Destroy(GameObject& object, double delayS = 0.0);
  void DontDestroyOnLoad(GameObject& object);

  GameObject* Find(const std::string& name) const;  // first active object with this name
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <typename T>
  Ref<T> FindObjectOfType() const;
  template <typename T>
  std::vector<Ref<T>> FindObjectsOfType() const;
  // Every live object in creation order (active or not), excluding assets.
  std::vector<GameObject*> AllObjects() const;
  // Destroyed objects still in memory: those destroyed since the last scene load, and those that
  // a Ref from outside the destroyed ones still reaches.
  std::size_t destroyedObjectCount() const { return graveyard.size(); }

  // --- prefabs ("resources") ---
  // A prefab is built once, on first load, into an asset subtree that never wakes.
  void RegisterPrefab(const std::string& name, std::function<Ref<GameObject>(Engine&)> builder);
  Ref<GameObject> LoadPrefab(const std::string& name);

  // --- scenes ---
  void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
  void LoadScene(const std::string& name);  // applied at the end of the frame
  void LoadScene(int buildIndex);
  void ReloadScene();
  bool HasScene(const std::string& name) const;
  const std::string& activeSceneName() const { return activeName; }
  int activeSceneIndex() const { return activeIndex; }
  bool isSceneLoadPending() const { return pendingScene.has_value(); }
  // Applies a pending scene load now (also done at the end of every frame).
  void ApplyPendingSceneLoad();
  using SceneLoadedHandler = std::function<void(const std::string& name, int buildIndex)>;
  int AddSceneLoadedHandler(SceneLoadedHandler handler);
  void RemoveSceneLoadedHandler(int id);

  // --- time ---
  Clock& clock() { return time; }
  const Clock& clock() const { return time; }
  void SetFixedStep(double seconds) { time.fixedStepUs = Clock::ToMicros(seconds); }
  void SetMaxPhysicsStepsPerFrame(int steps) { maxStepsPerFrame = steps; }
  // Fraction of a fixed step elapsed since the last physics step, for drawing in between.
  double PhysicsInterpolation() const;
  Scheduler& scheduler() { return routines; }

  // --- frame loop ---
  // One frame of frameS real seconds.
  void Step(double frameS);
  // Steps n frames of frameS each.
  void StepFrames(int n, double frameS = 1.0 / 60.0);
  // Steps frames until the real clock has advanced by at least seconds.
  void StepSeconds(double seconds, double frameS = 1.0 / 60.0);
  void Quit(int exitCode = 0);
  bool isQuitRequested() const { return hasQuitRequest; }
  int exitCode() const { return exitStatus; }
  // Focus lost or regained: delivered to every active component as application pause.
  void SetApplicationPaused(bool paused);

  // --- systems ---
  // The frame loop walks the systems by index, so a system created lazily inside another's hook
  // (X::Of) joins at the end of the walk.
  template <typename T>
  T& AddSystem(std::unique_ptr<T> system);
  template <typename T>
  T* GetSystem() const;

  // --- used by GameObject and Component ---
  void NotifyActivated(GameObject& object);
  void NotifyDeactivated(GameObject& object);
  void NotifyComponentAdded(GameObject& object, Component& component);
  void NotifyComponentEnabled(Component& component, bool enabled);
  bool isBuildingScene() const { return buildDepth > 0; }
  bool isBuildingAsset() const { return assetDepth > 0; }

 private:
  struct PrefabEntry {
    std::function<Ref<GameObject>(Engine&)> builder;
    Ref<GameObject> asset;
  };
  struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };

  void WakeAndEnable(GameObject& object);
  // OnEnable of an awake component, unless delivered already; its Start is queued once.
  void DeliverEnable(Component& component);
  // OnDisable, once for each OnEnable delivered.
  void DeliverDisable(Component& component);
  static void AttachUnder(GameObject& child, GameObject& parent);
  static void DetachFromParent(GameObject& object);
  // Detached from its parent and from its children, before the object is freed.
  static void Unlink(GameObject& object);
  template <typename Fn>
  void ForEachSystem(Fn&& fn);
  void RunStarts();
  void RunPhysics();
  void RunDestruction();
  void DestroyNow(GameObject& root);
  void SweepGraveyard(bool freeEverything);
  bool FreeUnreferenced();
  bool FreeUnreachable();
  void LoadSceneNow(const SceneEntry& scene);
  template <typename Fn>
  void ForEachActiveComponent(unsigned char hook, Fn&& fn);

  static inline Engine* current = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects;    // live, in creation order
  std::vector<std::unique_ptr<GameObject>> graveyard;  // destroyed, freed once no outside Ref reaches them
  std::vector<Ref<GameObject>> destroyQueue;
  std::vector<Ref<Component>> startQueue;
  std::vector<Component*> hookSnapshot;  // reused buffer of ForEachActiveComponent
  int hookPassDepth = 0;                 // hook passes running (a hook may load a scene)
  struct HookCandidates {
    std::uint64_t version = 0;
    std::vector<Component*> components;
  };
  HookCandidates hookCandidates[3];  // Update, LateUpdate, FixedUpdate
  // Components found by type, in object then component order, for FindObjectsOfType.
  struct TypedComponent {
    const GameObject* object;
    void* typed;  // the component as the searched type
  };
  struct TypedComponents {
    std::uint64_t version = 0;
    std::vector<TypedComponent> components;
  };
  mutable std::vector<TypedComponents> componentsByType;  // by a slot number per searched type
  static inline std::size_t nextTypeSlot = 0;
  template <typename T>
  const std::vector<TypedComponent>& ComponentsOfType() const;
  std::uint64_t structureVersion = 1;  // bumped when an object or component is added or removed
  std::uint64_t nextCreationOrder = 1;

  std::map<std::string, PrefabEntry> prefabs;
  std::vector<SceneEntry> scenes;
  std::optional<SceneEntry> pendingScene;
  std::string activeName;
  int activeIndex = -1;
  std::map<int, SceneLoadedHandler> sceneLoadedHandlers;
  int nextHandlerId = 1;
  int buildDepth = 0;
  int assetDepth = 0;

  Clock time;
  std::int64_t accumulatorUs = 0;
  int maxStepsPerFrame = 5;
  Scheduler routines;

  std::vector<std::unique_ptr<EngineSystem>> systems;
  std::vector<EngineSystem*> systemsBySlot;  // by SystemSlot<T>()
  template <typename T>
  static std::size_t SystemSlot();

  bool hasQuitRequest = false;
  int exitStatus = 0;
};

template <typename T>
const std::vector<Engine::TypedComponent>& Engine::ComponentsOfType() const {
  // The casts run once per change of the scene's structure, not on every search.
  static const std::size_t slot = nextTypeSlot++;
  if (componentsByType.size() <= slot) {
    componentsByType.resize(slot + 1);
  }
  TypedComponents& cache = componentsByType[slot];
  if (cache.version != structureVersion) {
    cache.version = structureVersion;
    cache.components.clear();
    for (const auto& object : objects) {
      for (const auto& component : object->ownedComponents) {
        if (T* typed = dynamic_cast<T*>(component.get())) {
          cache.components.push_back(TypedComponent{object.get(), typed});
        }
      }
    }
  }
  return cache.components;
}

template <typename T>
Ref<T> Engine::FindObjectOfType() const {
  for (const TypedComponent& entry : ComponentsOfType<T>()) {
    if (entry.object->activeInHierarchy() && !entry.object->isDestroyed) {
      return Ref<T>(static_cast<T*>(entry.typed));
    }
  }
  return nullptr;
}

template <typename T>
std::vector<Ref<T>> Engine::FindObjectsOfType() const {
  std::vector<Ref<T>> result;
  for (const TypedComponent& entry : ComponentsOfType<T>()) {
    if (entry.object->activeInHierarchy() && !entry.object->isDestroyed) {
      result.emplace_back(static_cast<T*>(entry.typed));
    }
  }
  return result;
}

template <typename T>
std::size_t Engine::SystemSlot() {
  static const std::size_t slot = nextTypeSlot++;
  return slot;
}

template <typename T>
T& Engine::AddSystem(std::unique_ptr<T> system) {
  T& ref = *system;
  const std::size_t slot = SystemSlot<T>();
  if (systemsBySlot.size() <= slot) {
    systemsBySlot.resize(slot + 1, nullptr);
  }
  systemsBySlot[slot] = system.get();
  systems.push_back(std::move(system));
  return ref;
}

template <typename T>
T* Engine::GetSystem() const {
  // Looked up many times a frame: by a slot number per system type, not by hashing the type.
  const std::size_t slot = SystemSlot<T>();
  return slot < systemsBySlot.size() ? static_cast<T*>(systemsBySlot[slot]) : nullptr;
}

}  // namespace platform
