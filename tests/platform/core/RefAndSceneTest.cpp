/*
 * Pins down what happens to game objects, components and the Refs pointing at them as scenes are
 * loaded, copied and searched. A scene is registered as a builder function, LoadScene merely
 * queues it, and StepFrames or ApplyPendingSceneLoad carries the load out. Objects of the old
 * scene are then destroyed: a Ref to one reads false, yet its fields stay readable while something
 * outside still reaches it. A later load frees the unreachable rest, which the tests watch through
 * destroyedObjectCount() and a live-instance counter. Holder::_instance is shared by the whole
 * process, so tests that add a Holder clear it at their end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace {
using namespace platform;

// A component that publishes itself in a static from Awake. The latest Holder to awake replaces
// the one before, which the tests use to let go of an older scene.
class Holder : public Component {
 public:
  // Outlives the Engine of a single test, and counts as a Ref from outside the scene: whatever it
  // reaches is kept in memory.
  static inline Ref<Holder> _instance;
  int value = 0;
  Ref<GameObject> partner;
  Ref<Holder> sibling;

 protected:
  void Awake() override { _instance = this; }
};

TEST(RefTest, ReadsFalseAfterDestructionButKeepsItsValues) {
  Engine engine;
  // The builder runs when the load is applied, not here, so no Holder exists yet after this line.
  engine.RegisterScene("Menu", 1, [](Engine& e) { e.CreateGameObject("Garage")->AddComponent<Holder>()->value = 3; });
  engine.RegisterScene("Race", 2, [](Engine&) {});
  engine.LoadScene("Menu");
  // Carries out the queued load at once; the Race load below goes through the end of a frame
  // instead.
  engine.ApplyPendingSceneLoad();
  ASSERT_TRUE(Holder::_instance);
  engine.LoadScene("Race");
  engine.StepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "Race");
  // The truth of a Ref tells whether its target is still alive, while the arrow still reaches the
  // destroyed object. That is why the next check may read through a Ref that is false.
  EXPECT_FALSE(Holder::_instance);
  EXPECT_EQ(Holder::_instance->value, 3) << "a static instance keeps its last values after its scene is unloaded";
  // A further load is the moment unreachable destroyed objects are freed. The static still holds
  // this one, so it has to come through with its value.
  engine.LoadScene("Race");
  engine.StepFrames(1);
  EXPECT_EQ(Holder::_instance->value, 3) << "still readable after a second load";
  Holder::_instance = nullptr;
}

// Counts its instances, so a test sees when the memory of destroyed objects really goes.
class Counted : public Component {
 public:
  // Constructions minus destructions, copies included. SetUp puts it back to zero because a static
  // carries over from one test to the next.
  static inline int live = 0;
  Counted() { ++live; }
  // Written out because a defaulted copy would not raise the counter, while the destructor would
  // still lower it. A field added to the class must be added to this list too, or copies would
  // start with its default value.
  Counted(const Counted& other)
      : Component(other), value(other.value), partner(other.partner), others(other.others), call(other.call) {
    ++live;
  }
  ~Counted() override { --live; }
  int value = 0;
  Ref<Component> partner;
  std::vector<Ref<GameObject>> others;
  std::function<int()> call;
};

// Cannot be copied: what it refers to cannot be learnt.
class Uncopyable : public Component {
 public:
  Uncopyable() = default;
  Uncopyable(const Uncopyable&) = delete;
  // A unique_ptr member rules out the implicit copy by itself; the deleted constructor above
  // states it openly.
  std::unique_ptr<int> owned = std::make_unique<int>(1);
  Ref<Counted> partner;
};

// Gives each test an engine with two empty scenes to switch between, so that the scene under test
// can be unloaded without other objects entering the counts.
class GraveyardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Counted::live = 0;
    engine.RegisterScene("Menu", 1, [](Engine&) {});
    engine.RegisterScene("Race", 2, [](Engine&) {});
  }
  // Runs while the engine member still exists, so the static lets go of its object before the
  // engine itself is torn down.
  void TearDown() override { Holder::_instance = nullptr; }
  // Destroys everything of the scene, then a second load frees what nothing outside still reaches.
  void LoadTwice() {
    // Two different empty scenes, ending in Menu. The Race load destroys what the test built, and
    // the Menu load finds those objects already destroyed and can free them.
    for (const char* scene : {"Race", "Menu"}) {
      engine.LoadScene(scene);
      engine.StepFrames(1);
    }
  }
  Engine engine;
};

// Builds several shapes of reference cycle and expects each to vanish completely. Counting
// references could not do that, since the members of a cycle hold one another's count above zero;
// the engine has to find out what is reachable from outside.
TEST_F(GraveyardTest, DestroyedObjectsThatOnlyReferToEachOtherAreFreedAtTheNextLoad) {
  struct Case {
    const char* shape;
    std::function<void(Engine&)> build;
  };
  const Case cases[] = {
      {"two objects, each holding the other",
       [](Engine& e) {
         auto a = e.CreateGameObject("A")->AddComponent<Counted>();
         auto b = e.CreateGameObject("B")->AddComponent<Counted>();
         a->partner = b;
         b->partner = a;
       }},
      {"a component holding its own object and a sibling",
       [](Engine& e) {
         auto object = e.CreateGameObject("Bike");
         auto first = object->AddComponent<Counted>();
         // The shortest cycle: the object owns the component, whose list refers back to that
         // object. The Ref sits inside a vector, so it has to be found there as well as in plain
         // fields.
         first->others.push_back(object);
         first->partner = object->AddComponent<Counted>();
       }},
      {"a child holding its parent's component, the parent holding the child in a list",
       [](Engine& e) {
         auto page = e.CreateGameObject("Page");
         auto button = e.CreateGameObject("Button", page.Get());
         page->AddComponent<Counted>()->others.push_back(button);
         button->AddComponent<Counted>()->partner = page->GetComponent<Counted>();
       }},
      {"a stored call holding the object that stores it",
       [](Engine& e) {
         auto a = e.CreateGameObject("A")->AddComponent<Counted>();
         auto b = e.CreateGameObject("B")->AddComponent<Counted>();
         Ref<Counted> held = b;
         // The captured Ref is hidden inside a std::function, where no field of the class shows
         // it. Copying the function copies the capture too.
         a->call = [held] { return held->value; };
         b->partner = a;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    // The same name and index are registered on each pass, and the loop relies on the newest
    // builder being the one that runs.
    engine.RegisterScene("Cycle", 3, c.build);
    engine.LoadScene("Cycle");
    engine.StepFrames(1);
    // Without this check a builder that made nothing would pass the zero counts below.
    ASSERT_GT(Counted::live, 0);
    LoadTwice();
    EXPECT_EQ(engine.destroyedObjectCount(), 0u);
    EXPECT_EQ(Counted::live, 0);
  }
}

TEST_F(GraveyardTest, WhatARefOutsideStillReachesStaysReadableThenGoes) {
  // Lives in the test body, outside the engine's objects, so it acts as a root that keeps what it
  // reaches. It must outlive the builder, which captures it by reference and runs during
  // StepFrames.
  Ref<Counted> kept;
  engine.RegisterScene("Cycle", 3, [&](Engine& e) {
    auto a = e.CreateGameObject("A")->AddComponent<Counted>();
    auto b = e.CreateGameObject("B")->AddComponent<Counted>();
    a->value = 1;
    b->value = 2;
    Ref<Counted> heldB = b;
    a->partner = b;
    a->call = [heldB] { return heldB->value; };
    b->partner = a;
    // Loose refers to B, but nothing refers to Loose. Reachability follows Refs forwards only, so
    // keeping B must not keep Loose.
    e.CreateGameObject("Loose")->AddComponent<Counted>()->partner = b;
    kept = a;
  });
  engine.LoadScene("Cycle");
  engine.StepFrames(1);
  LoadTwice();
  EXPECT_FALSE(kept);
  // A and B have one component each and count as 2, so an object and its component are not counted
  // separately.
  EXPECT_EQ(engine.destroyedObjectCount(), 2u) << "A and what A reaches; Loose goes";
  EXPECT_EQ(kept->value, 1);
  EXPECT_EQ(kept->partner.As<Counted>()->value, 2) << "read through a destroyed object's own Ref";
  EXPECT_EQ(kept->call(), 2);
  // Reading B through A does not revive it: A's own Ref to B reads false as well.
  EXPECT_FALSE(kept->partner);

  // With the last outside Ref gone, A and B hold just each other, and the next loads can free
  // them.
  kept = nullptr;
  LoadTwice();
  EXPECT_EQ(engine.destroyedObjectCount(), 0u);
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(GraveyardTest, AStaticInstanceKeepsItsSceneReadableUntilTheNextInstanceTakesOver) {
  // Holder sets the static instance in Awake; its object and a partner refer to each other.
  engine.RegisterScene("Garage", 3, [](Engine& e) {
    auto garage = e.CreateGameObject("Garage");
    auto holder = garage->AddComponent<Holder>();
    holder->value = 5;
    auto partner = e.CreateGameObject("Partner");
    partner->AddComponent<Counted>()->partner = holder;
    holder->partner = partner;
  });
  engine.LoadScene("Garage");
  engine.StepFrames(1);
  LoadTwice();
  // isSet() says that the Ref still points at an object, the truth test on the next line that the
  // object is alive. After the unload the first holds and the second does not.
  ASSERT_TRUE(Holder::_instance.isSet());
  EXPECT_FALSE(Holder::_instance);
  EXPECT_EQ(Holder::_instance->value, 5);
  ASSERT_NE(Holder::_instance->partner.Get(), nullptr);
  EXPECT_EQ(Holder::_instance->partner->name(), "Partner");
  // The one live Counted sits on Partner, reached from the static by way of the holder's partner
  // field.
  EXPECT_EQ(Counted::live, 1);

  engine.LoadScene("Garage");  // a second garage: its Awake takes the static over
  engine.StepFrames(1);
  LoadTwice();
  // Both garages store 5, so it is the counts below that tell them apart: Garage and Partner of
  // one build make 2, and with the first build still held there would be 4.
  EXPECT_EQ(Holder::_instance->value, 5);
  EXPECT_EQ(engine.destroyedObjectCount(), 2u) << "only the second garage stays";
  EXPECT_EQ(Counted::live, 1);
}

TEST_F(GraveyardTest, AComponentThatCannotBeCopiedKeepsWhatItRefersTo) {
  // Its Refs cannot be listed, so its target must not be taken for unreachable.
  Ref<Uncopyable> kept;
  engine.RegisterScene("Cycle", 3, [&](Engine& e) {
    auto a = e.CreateGameObject("A")->AddComponent<Uncopyable>();
    auto b = e.CreateGameObject("B")->AddComponent<Counted>();
    b->value = 9;
    // The sole path from the outside Ref to B runs through this field of a component the engine
    // cannot copy. B has to survive even though that path cannot be followed.
    a->partner = b;
    kept = a;
  });
  engine.LoadScene("Cycle");
  engine.StepFrames(1);
  LoadTwice();
  EXPECT_EQ(kept->partner->value, 9);
  // Being uncopyable must not keep the pair forever: once nothing outside holds A, both A and B
  // go.
  kept = nullptr;
  LoadTwice();
  EXPECT_EQ(engine.destroyedObjectCount(), 0u);
  EXPECT_EQ(Counted::live, 0);
}

// Follows three loads with a handler that checks the engine's state at each: Loading by index,
// MainMenu by name, then a reload of MainMenu.
TEST(SceneTest, LoadAppliesAtEndOfFrameAndKeepsSurvivors) {
  Engine engine;
  int loads = 0;
  Ref<GameObject> survivor;
  Ref<GameObject> local;
  engine.RegisterScene("Loading", 0, [&](Engine& e) {
    survivor = e.CreateGameObject("Keeper");
    e.DontDestroyOnLoad(*survivor);
    // Not marked itself; it survives because its parent is marked.
    e.CreateGameObject("KeeperChild", survivor.Get());
    local = e.CreateGameObject("Local");
  });
  engine.RegisterScene("MainMenu", 1, [](Engine& e) { e.CreateGameObject("Menu"); });
  engine.AddSceneLoadedHandler([&](const std::string& name, int index) {
    ++loads;
    // The handler must run after the switch, when the engine already reports the new scene's name
    // and index.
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

  engine.ReloadScene();
  engine.StepFrames(1);
  EXPECT_EQ(loads, 3);
  // The reload destroys the old Menu and builds a new one, while the two survivors are neither
  // destroyed nor doubled: 2 + 1 = 3.
  EXPECT_EQ(engine.FindGameObjectsWithTag("Untagged").size(), 3u) << "Keeper, KeeperChild, one Menu";
}

TEST(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  Engine engine;
  engine.LoadScene("Nowhere");
  // The unknown name is turned down by LoadScene itself, so no load is left waiting for the end of
  // a frame.
  EXPECT_FALSE(engine.isSceneLoadPending());
}

// A copy must be complete in itself: Refs to objects or components inside the copied subtree move
// to their copies, and Refs leading out of it keep their target.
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

  auto copy = engine.Instantiate(*original, {10, 5, 0}, Transform::FromEulerDegrees({0, 0, 90}));
  ASSERT_TRUE(copy);
  auto copiedHolder = copy->GetComponent<Holder>();
  ASSERT_TRUE(copiedHolder);
  EXPECT_EQ(copiedHolder->value, 7);
  GameObject* copiedWheel = copy->FindChild("Wheel");
  ASSERT_NE(copiedWheel, nullptr);
  EXPECT_EQ(copiedHolder->partner.Get(), copiedWheel) << "a reference into the subtree points at the copy";
  EXPECT_EQ(copiedHolder->sibling.Get(), copiedWheel->GetComponent<Holder>().Get());
  EXPECT_EQ(copiedWheel->GetComponent<Holder>()->partner, outside) << "outside references stay";
  // The wheel keeps its local (1, 0, 0). The copy's quarter turn about z makes that (0, 1, 0), and
  // adding its position (10, 5, 0) gives (10, 6, 0).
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
  auto b = engine.CreateGameObject("Same");
  b->AddComponent<Holder>();
  a->SetActive(false);
  // Both objects share a name and the inactive one was created first, so the search has to pass
  // over it to reach the second.
  EXPECT_EQ(engine.Find("Same"), b.Get());
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<Holder>().size(), 1u);
  a->SetActive(true);
  EXPECT_EQ(engine.FindWithTag("Player"), a.Get());
  // With both active again, the search returns the one created first, recognised here by its tag.
  EXPECT_EQ(engine.FindObjectOfType<Holder>()->gameObject().tag(), "Player");
  Holder::_instance = nullptr;
}

}  // namespace
