/*
 * Pins down when components wake, start, update and die, and in what order across objects. Probe
 * components write their callbacks to a shared journal, which the tests compare with an exact
 * expected list; Ticker and LoudQuiet count calls instead, for questions of how often. Load builds
 * a scene and applies it without running a frame, so a test can look at the state before Start and
 * then advance with StepFrames. Later tests change activity, parents and copies at run time and
 * check that per-frame calls and activeInHierarchy keep up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace {
using namespace platform;

// Global because components are created by the engine and have no other path to the test. It is
// null outside a test body, and Probe then records nothing.
std::vector<std::string>* journal = nullptr;

// Records its callbacks into the shared journal as "<label>.<callback>".
class Probe : public Component {
 public:
  std::string label = "probe";
  Ref<GameObject> activateOnAwake;

 protected:
  // Noted before the other object is activated, so the journal shows the nested wake-up between
  // this Awake and this component's own OnEnable.
  void Awake() override {
    Note("Awake");
    if (activateOnAwake) {
      activateOnAwake->SetActive(true);
    }
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Only the first call is written down, so the expected lists do not depend on how many frames
    // a test runs.
    if (!hasUpdated) {
      Note("Update");
      hasUpdated = true;
    }
  }
  void FixedUpdate() override {
    if (!hasStepped) {
      Note("FixedUpdate");
      hasStepped = true;
    }
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& what) {
    if (journal != nullptr) {
      journal->push_back(label + "." + what);
    }
  }
  bool hasUpdated = false;
  bool hasStepped = false;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &calls; }
  // Runs before the fixture's members are destroyed, so callbacks made while the engine shuts down
  // are not recorded.
  void TearDown() override { journal = nullptr; }

  // On return the scene's active objects have had Awake and OnEnable, but no Start, since no frame
  // has run.
  void Load(SceneBuilder builder) {
    engine.RegisterScene("Test", 0, std::move(builder));
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
  }

  // Declared before the engine so that it is destroyed after it.
  std::vector<std::string> calls;
  Engine engine;
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStart) {
  // The labels are set after AddComponent returns, yet the journal says "a.Awake" and not
  // "probe.Awake": waking waits while the builder is still filling in the scene.
  Load([](Engine& e) {
    auto a = e.CreateGameObject("A")->AddComponent<Probe>();
    a->label = "a";
    auto b = e.CreateGameObject("B")->AddComponent<Probe>();
    b->label = "b";
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  // Both Starts come before the first FixedUpdate, and each kind of callback goes through all
  // objects before the next kind begins.
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                             "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, ActivationWakesInsideTheCall) {
  Ref<GameObject> sleeper;
  Load([&](Engine& e) {
    sleeper = e.CreateGameObject("Sleeper");
    sleeper->AddComponent<Probe>()->label = "s";
    // Switched off inside the builder, before anything wakes, so the load leaves this probe
    // without even an Awake.
    sleeper->SetActive(false);
  });
  EXPECT_TRUE(calls.empty());
  engine.StepFrames(1);
  sleeper->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  sleeper->SetActive(false);
  sleeper->SetActive(true);
  // Turning the object off and on repeats OnDisable and OnEnable but not Awake. No Start appears
  // because no frame has run since the first activation.
  EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.OnDisable", "s.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeActivatingAnotherObjectWakesItAtOnce) {
  Load([](Engine& e) {
    auto later = e.CreateGameObject("Later");
    later->AddComponent<Probe>()->label = "later";
    later->SetActive(false);
    auto first = e.CreateGameObject("First")->AddComponent<Probe>();
    first->label = "first";
    first->activateOnAwake = later;
  });
  // The second object gets both its callbacks inside the first one's Awake, although it was
  // created earlier; the first one's OnEnable has to wait for that to return.
  EXPECT_EQ(calls, (std::vector<std::string>{"first.Awake", "later.Awake", "later.OnEnable", "first.OnEnable"}));
}

TEST_F(LifecycleTest, DisableComesBeforeDestroyAtTheEndOfTheFrame) {
  Ref<GameObject> doomed;
  Load([&](Engine& e) {
    doomed = e.CreateGameObject("Doomed");
    doomed->AddComponent<Probe>()->label = "d";
    e.CreateGameObject("Child", doomed.Get())->AddComponent<Probe>()->label = "c";
  });
  // This frame uses up each probe's one recorded Update, so none shows after the clear.
  // FixedUpdate does show, because this first frame of 1/60 s was too short to run a physics step.
  engine.StepFrames(1);
  calls.clear();
  engine.Destroy(*doomed);
  EXPECT_TRUE(doomed) << "destruction waits for the end of the frame";
  engine.StepFrames(1);
  EXPECT_FALSE(doomed);
  // The frame still runs its physics step before the destruction at its end.
  EXPECT_EQ(calls, (std::vector<std::string>{"d.FixedUpdate", "c.FixedUpdate", "d.OnDisable", "c.OnDisable",
                                             "d.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesGameTime) {
  Ref<GameObject> doomed;
  Load([&](Engine& e) { doomed = e.CreateGameObject("Doomed"); });
  engine.Destroy(*doomed, 0.5);
  // 29 frames are about 0.483 s of game time, short of the 0.5 s delay; the thirtieth passes it.
  engine.StepFrames(29);
  EXPECT_TRUE(doomed);
  engine.StepFrames(1);
  EXPECT_FALSE(doomed);
}

TEST_F(LifecycleTest, StartRunsOnceEvenAfterReactivation) {
  Ref<GameObject> object;
  Load([&](Engine& e) {
    object = e.CreateGameObject("O");
    object->AddComponent<Probe>()->label = "o";
  });
  engine.StepFrames(1);
  object->SetActive(false);
  object->SetActive(true);
  engine.StepFrames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.Start"), 1);
}

TEST_F(LifecycleTest, ComponentWokenInactiveStartsWhenFirstActive) {
  Ref<GameObject> object;
  Load([&](Engine& e) {
    object = e.CreateGameObject("O");
    // The component is added later, while the object is off, so Awake is put off as well. The
    // frame run in between must not start it.
    object->SetActive(false);
  });
  engine.StepFrames(1);
  object->AddComponent<Probe>()->label = "o";
  engine.StepFrames(1);
  EXPECT_TRUE(calls.empty());
  object->SetActive(true);
  engine.StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.Start", "o.FixedUpdate", "o.Update"}));
}

}  // namespace

namespace {

// Counts its per-frame calls.
class Ticker : public Component {
 public:
  // The counts are ordinary fields, so Instantiate carries them into a copy, which the tests have
  // to allow for.
  int updates = 0;
  int lateUpdates = 0;

 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

// Takes no per-frame hook; the type below, derived from it, takes one.
class Quiet : public Component {};

// If the engine remembers by type which hooks are unused, what it learned about the base must not
// be applied to this class.
class LoudQuiet : public Quiet {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

}  // namespace

TEST_F(LifecycleTest, ATypeLeavingAHookAloneDoesNotHideOneThatTakesIt) {
  Ref<GameObject> later;
  Load([&](Engine& e) {
    e.CreateGameObject("Early")->AddComponent<Quiet>();
    later = e.CreateGameObject("Later");
    later->AddComponent<Quiet>();
    later->AddComponent<LoudQuiet>();
    later->AddComponent<Ticker>();
    later->SetActive(false);
  });
  // Later sleeps through these frames, so its hooks are first needed after Quiet has already been
  // seen on Early.
  engine.StepFrames(3);  // by now the engine knows Quiet leaves every per-frame hook alone
  later->SetActive(true);
  engine.StepFrames(2);
  EXPECT_EQ(later->GetComponent<LoudQuiet>()->updates, 2);
  EXPECT_EQ(later->GetComponent<Ticker>()->updates, 2);
  EXPECT_EQ(later->GetComponent<Ticker>()->lateUpdates, 2);
}

TEST_F(LifecycleTest, FrameHooksFollowObjectsAddedCopiedDeactivatedAndDestroyed) {
  Ref<GameObject> first;
  Load([&](Engine& e) {
    first = e.CreateGameObject("First");
    first->AddComponent<Probe>();  // a hook-less neighbour must not hide the ticker
    first->AddComponent<Ticker>();
  });
  engine.StepFrames(1);
  Ref<Ticker> a = first->GetComponent<Ticker>();
  EXPECT_EQ(a->updates, 1);

  // Added at run time, on a new object and by copying.
  Ref<Ticker> b = engine.CreateGameObject("Second")->AddComponent<Ticker>();
  Ref<Ticker> c = engine.Instantiate(*first)->GetComponent<Ticker>();
  engine.StepFrames(2);
  EXPECT_EQ(a->updates, 3);
  EXPECT_EQ(b->updates, 2);  // starts on its first frame, updates the same frame
  EXPECT_EQ(c->updates, 3);  // the copy carries the original's count of 1
  EXPECT_EQ(c->lateUpdates, 3);

  first->SetActive(false);
  engine.StepFrames(1);
  // The second and third tickers ran in this frame while the first stood still, so the copy is now
  // at 4.
  EXPECT_EQ(a->updates, 3);
  first->SetActive(true);
  engine.Destroy(b->gameObject());
  engine.StepFrames(2);
  EXPECT_EQ(a->updates, 5);
  EXPECT_FALSE(b);
  // 3 after the first two frames, 1 while the original was off and 2 more here.
  EXPECT_EQ(c->updates, 6);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAboveAfterBeingRead) {
  // Each step is read straight after the one before, so a stale answer from an earlier read shows.
  Ref<GameObject> top = engine.CreateGameObject("Top");
  Ref<GameObject> middle = engine.CreateGameObject("Middle", top.Get());
  Ref<GameObject> leaf = engine.CreateGameObject("Leaf", middle.Get());
  Ref<GameObject> off = engine.CreateGameObject("Off");
  off->SetActive(false);
  // The steps share the same objects and build on one another, so their order matters: each change
  // starts from the state the last one left.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool isLeafActive;
  };
  const Step steps[] = {
      {"as built", [] {}, true},
      {"top switched off", [&] { top->SetActive(false); }, false},
      {"top switched on", [&] { top->SetActive(true); }, true},
      {"middle moved under an inactive object", [&] { middle->SetParent(off.Get()); }, false},
      {"middle moved to the root", [&] { middle->SetParent(nullptr); }, true},
      {"the inactive object switched on, then middle moved under it",
       [&] {
         // Switching on an object that holds nothing yet and then moving middle there tests that
         // the new parent's present state is used, not the one it had during the earlier move.
         off->SetActive(true);
         middle->SetParent(off.Get());
       },
       true},
      {"middle destroyed",
       [&] {
         // A frame has to run for the destruction to take place. Leaf goes with its parent and
         // must then read as inactive.
         engine.Destroy(*middle);
         engine.StepFrames(1);
       },
       false},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(leaf.Get()->activeInHierarchy(), step.isLeafActive) << step.what;
  }
  // A copy of an inactive object starts inactive, and so do its children.
  off->SetActive(false);
  ASSERT_FALSE(off->activeInHierarchy());
  Ref<GameObject> child = engine.CreateGameObject("Child", off.Get());
  EXPECT_FALSE(child->activeInHierarchy());
  // The copy gets its own child and its own switch, so turning the copy on below must leave the
  // original's child inactive.
  Ref<GameObject> copy = engine.Instantiate(*off);
  EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_FALSE(copy->Child(0)->activeInHierarchy());
  copy->SetActive(true);
  EXPECT_TRUE(copy->Child(0)->activeInHierarchy());
  EXPECT_FALSE(child->activeInHierarchy());
}
