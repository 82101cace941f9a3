#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/TransformStamp.h"

namespace {
using namespace platform;

// Matches reads the chain in place of taking a new stamp: it must say exactly what comparing
// with a fresh stamp says, whatever happened to the chain since.
TEST(TransformStamp, MatchesSaysWhatAFreshStampSays) {
  Engine engine;
  Ref<GameObject> top = engine.CreateGameObject("top");
  Ref<GameObject> body = engine.CreateGameObject("body", top.Get());
  Ref<GameObject> leaf = engine.CreateGameObject("leaf", body.Get());
  Ref<GameObject> elsewhere = engine.CreateGameObject("elsewhere");
  Ref<GameObject> above = engine.CreateGameObject("above");
  struct Case {
    std::string what;
    std::function<void()> change;
    bool isStill;           // the whole chain up to the root
    bool isStillBelowBody;  // the chain up to, not including, the body
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, true, true},
      {"the leaf moved",
       [&] {
         leaf->transform().SetLocalPosition({1, 0, 0});
       },
       false, false},
      {"the top turned",
       [&] {
         top->transform().SetLocalEulerAngles({0, 0, 5});
       },
       false, true},
      {"the body moved under another parent", [&] { body->SetParent(elsewhere.Get(), false); }, false, true},
      {"the old top moved, off the chain now",
       [&] {
         top->transform().SetLocalPosition({0, 3, 0});
       },
       true, true},
      {"a parent put above the chain's top", [&] { elsewhere->SetParent(above.Get(), false); }, false, true},
      {"the body moved to the root", [&] { body->SetParent(nullptr, false); }, false, true},
  };
  const Transform* belowBody = &body->transform();
  for (const Case& c : cases) {
    TransformStamp whole = TransformStamp::Of(leaf->transform());
    TransformStamp part = TransformStamp::Of(leaf->transform(), belowBody);
    c.change();
    EXPECT_EQ(whole.Matches(leaf->transform()), c.isStill) << c.what;
    EXPECT_EQ(whole.Matches(leaf->transform()), TransformStamp::Of(leaf->transform()) == whole) << c.what;
    EXPECT_EQ(part.Matches(leaf->transform(), belowBody), c.isStillBelowBody) << c.what;
  }
  // Deeper than a stamp holds: never still, by either test.
  Ref<GameObject> deep = leaf;
  for (int i = 0; i < 10; ++i) deep = engine.CreateGameObject("deep", deep.Get());
  TransformStamp tooDeep = TransformStamp::Of(deep->transform());
  EXPECT_FALSE(tooDeep.Matches(deep->transform()));
  EXPECT_FALSE(TransformStamp().Matches(leaf->transform()));
}

}  // namespace
