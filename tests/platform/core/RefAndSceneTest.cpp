/*
 * Covers references that outlive their objects, scene loads, copying of object trees and lookups.
 * Holder is the shared probe: it carries a value and references to other objects, and publishes
 * itself through a static when it wakes. Loads and destruction take effect at the end of a frame,
 * so the tests check state both before and after StepFrames. Tests that use Holder clear its
 * static before their engine goes away.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {
using namespace platform;

class Holder : public Component {
 public:
  // Shared by every test in the program and longer-lived than any one engine, so a test that wakes
  // a Holder sets it back to null.
  static inline Ref<Holder> _instance;
  int value = 0;
  Ref<GameObject> partner;
  Ref<Holder> sibling;

 protected:
  // The latest Holder to wake replaces the one before.
  void Awake() override { _instance = this; }
};

TEST(RefTest, ReadsFalseAfterDestructionButKeepsItsValues) {
  Engine engine;
  engine.RegisterScene("Menu", 1, [](Engine& e) { e.CreateGameObject("Garage")->AddComponent<Holder>()->value = 3; });
  engine.RegisterScene("Race", 2, [](Engine&) {});
  engine.LoadScene("Menu");
  engine.ApplyPendingSceneLoad();
  ASSERT_TRUE(Holder::_instance);
  engine.LoadScene("Race");
  engine.StepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "Race");
  EXPECT_FALSE(Holder::_instance);
  EXPECT_EQ(Holder::_instance->value, 3) << "a static instance keeps its last values after its scene is unloaded";
  // A second load gives the engine another chance to release what the first one unloaded; the
  // static must still keep the old component readable.
  engine.LoadScene("Race");
  engine.StepFrames(1);
  EXPECT_EQ(Holder::_instance->value, 3) << "still readable after a second load";
  Holder::_instance = nullptr;
}

TEST(RefTest, DestroyedObjectsReferringToEachOtherDoNotLeak) {
  // Run under LeakSanitizer: a cycle of destroyed objects is freed at the latest when the engine ends.
  Engine engine;
  auto a = engine.CreateGameObject("A");
  auto b = engine.CreateGameObject("B");
  // Each object's component now refers to the other object, so neither could be released by
  // counting references alone.
  a->AddComponent<Holder>()->partner = b;
  b->AddComponent<Holder>()->partner = a;
  engine.Destroy(*a);
  engine.Destroy(*b);
  engine.StepFrames(1);
  EXPECT_FALSE(a);
  Holder::_instance = nullptr;
}

TEST(SceneTest, LoadAppliesAtEndOfFrameAndKeepsSurvivors) {
  Engine engine;
  int loads = 0;
  Ref<GameObject> survivor;
  Ref<GameObject> local;
  engine.RegisterScene("Loading", 0, [&](Engine& e) {
    survivor = e.CreateGameObject("Keeper");
    e.DontDestroyOnLoad(*survivor);
    // Not marked itself; it survives the load because its parent does.
    e.CreateGameObject("KeeperChild", survivor.Get());
    local = e.CreateGameObject("Local");
  });
  engine.RegisterScene("MainMenu", 1, [](Engine& e) { e.CreateGameObject("Menu"); });
  // Added before the first load, so that one counts too. The active name and index have to be
  // updated already when the handler runs.
  engine.AddSceneLoadedHandler([&](const std::string& name, int index) {
    ++loads;
    EXPECT_EQ(engine.activeSceneName(), name);
    EXPECT_EQ(engine.activeSceneIndex(), index);
  });
  engine.LoadScene(0);
  engine.ApplyPendingSceneLoad();
  engine.LoadScene("MainMenu");
  EXPECT_TRUE(local) << "nothing happens before the end of the frame";
  EXPECT_EQ(engine.activeSceneName(), "Loading");
  engine.StepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_FALSE(local);
  EXPECT_TRUE(survivor);
  EXPECT_NE(engine.Find("KeeperChild"), nullptr);
  EXPECT_NE(engine.Find("Menu"), nullptr);
  EXPECT_EQ(loads, 2);

  // Only the active scene is built again: the old Menu goes and a new one comes, while Loading's
  // builder does not run, so the kept objects are not doubled.
  engine.ReloadScene();
  engine.StepFrames(1);
  EXPECT_EQ(loads, 3);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Untagged").size(), 3u) << "Keeper, KeeperChild, one Menu";
}

TEST(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  Engine engine;
  // The unknown name leaves nothing pending, so the next frame has no load to attempt.
  engine.LoadScene("Nowhere");
  EXPECT_FALSE(engine.isSceneLoadPending());
}

TEST(InstantiateTest, CopiesSubtreeAndRemapsInnerReferences) {
  Engine engine;
  auto original = engine.CreateGameObject("Bike");
  auto wheel = engine.CreateGameObject("Wheel", original.Get());
  wheel->transform().SetLocalPosition({1, 0, 0});
  auto outside = engine.CreateGameObject("Outside");
  auto holder = original->AddComponent<Holder>();
  holder->partner = wheel;
  holder->value = 7;
  auto wheelHolder = wheel->AddComponent<Holder>();
  holder->sibling = wheelHolder;
  wheelHolder->partner = outside;

  // The wheel's offset (1, 0, 0) turned 90 degrees about z becomes (0, 1, 0), and adding (10, 5,
  // 0) puts the copied wheel at (10, 6, 0).
  auto copy = engine.Instantiate(*original, {10, 5, 0}, Transform::FromEulerDegrees({0, 0, 90}));
  ASSERT_TRUE(copy);
  auto copiedHolder = copy->GetComponent<Holder>();
  ASSERT_TRUE(copiedHolder);
  EXPECT_EQ(copiedHolder->value, 7);
  GameObject* copiedWheel = copy->FindChild("Wheel");
  ASSERT_NE(copiedWheel, nullptr);
  EXPECT_EQ(copiedHolder->partner.Get(), copiedWheel) << "a reference into the subtree points at the copy";
  // Component references are remapped like object references: this one leads to the Holder on the
  // copied wheel.
  EXPECT_EQ(copiedHolder->sibling.Get(), copiedWheel->GetComponent<Holder>().Get());
  EXPECT_EQ(copiedWheel->GetComponent<Holder>()->partner, outside) << "outside references stay";
  glm::vec3 wheelPos = copiedWheel->transform().position();
  EXPECT_NEAR(wheelPos.x, 10.0f, 1e-5f);
  EXPECT_NEAR(wheelPos.y, 6.0f, 1e-5f);
  Holder::_instance = nullptr;
}

TEST(FindTest, ByNameTagAndTypeSeeOnlyActiveObjects) {
  Engine engine;
  auto a = engine.CreateGameObject("Same");
  a->SetTag("Player");
  a->AddComponent<Holder>();
  // Shares its name with the first object, so Find can return it only by passing over the inactive
  // one created earlier.
  auto b = engine.CreateGameObject("Same");
  b->AddComponent<Holder>();
  a->SetActive(false);
  EXPECT_EQ(engine.Find("Same"), b.Get());
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<Holder>().size(), 1u);
  a->SetActive(true);
  EXPECT_EQ(engine.FindWithTag("Player"), a.Get());
  // Both Holders are active by now, and the expected one is on the object created first.
  EXPECT_EQ(engine.FindObjectOfType<Holder>()->gameObject().tag(), "Player");
  Holder::_instance = nullptr;
}

}  // namespace
