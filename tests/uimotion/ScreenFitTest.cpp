/*
 * Checks how a layout made for 1280 x 720 is fitted to other screen ratios, by building small
 * scenes, stepping the engine and comparing transforms with hand-worked numbers. UIResolutionSet
 * reads the tagged camera's ratio, adjusts its listed entries and publishes the result in the
 * static Multiplier, which adjustToScreen then applies to its own object. Because that value is
 * static, it outlives a rebuilt scene: some tests preset it before building, and one needs it to
 * be still zero. Load prepares the usual scene and runs one frame, so its callers can assert
 * straight away.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "uimotion/MotionFixture.h"
#include "uimotion/UIResolutionSet.h"
#include "uimotion/adjustToScreen.h"

namespace {

using game::Direction;
using game::TransformProperty;
using game::UIResolutionSet;
using platform::GameObject;
using platform::Ref;

// The screen is 1280 x 720 without a window; a camera's viewport rectangle gives it the other ratios.
struct Screen {
  const char* name;
  // Holds x, y, width and height as fractions of the screen, so the ratio is (1280 * width) / (720
  // * height).
  glm::vec4 rect;
};
constexpr Screen kWide{"16:9", {0.0f, 0.0f, 1.0f, 1.0f}};
// The height shrinks to 640 pixels, giving 1280 / 640 = 2.
constexpr Screen kTwoToOne{"2:1", {0.0f, 0.0f, 1.0f, 640.0f / 720.0f}};
// The width shrinks to 960 pixels, giving 960 / 720 = 1.333.
constexpr Screen kFourToThree{"4:3", {0.0f, 0.0f, 0.75f, 1.0f}};

class ScreenFit : public motiontest::MotionFixture {
 protected:
  // A scene with an orthographic camera of the screen's ratio, one entry and one adjustToScreen.
  void Load(const Screen& screen, TransformProperty property, Direction direction, float k,
            bool isOrthographic = true) {
    // The lambda assigns the fixture's members, so after each Load in a loop they refer to the
    // newest scene's objects.
    Build([&](platform::Engine& e) {
      Ref<GameObject> cameraObject = e.CreateGameObject("UICamera");
      cameraObject->SetTag("MainCamera");
      auto camera = cameraObject->AddComponent<platform::Camera>();
      camera->orthographic = isOrthographic;
      camera->rect = screen.rect;
      entry = e.CreateGameObject("Entry");
      entry->transform().SetPosition({4.0f, 2.0f, 1.0f});
      entry->transform().SetLocalEulerAngles({0.0f, 0.0f, 40.0f});
      fit = e.CreateGameObject("Fit")->AddComponent<UIResolutionSet>();
      fit->DefaultRes = {1280.0f, 720.0f};
      // The expected values follow laid-out value * (Multiplier - k), so k = 0 means plain scaling
      // by the ratio.
      fit->UIObjects.push_back(
          {.MainObject = entry, .transformPropery = property, .direction = direction, .Multiply = k});
      follower = e.CreateGameObject("Follower");
      follower->transform().SetPosition({4.0f, 2.0f, 1.0f});
      follower->AddComponent<game::adjustToScreen>();
    });
    engine.Step(kFrameS);
  }

  Ref<GameObject> entry;
  Ref<GameObject> follower;
  Ref<UIResolutionSet> fit;
};

TEST_F(ScreenFit, TheRatiosAndTheMultiplier) {
  const struct {
    Screen screen;
    float current;
    float multiplier;
    bool isDefault;
  } cases[] = {
      {kWide, 1.778f, 1.0f, true}, {kTwoToOne, 2.0f, 1.1248594f, false}, {kFourToThree, 1.333f, 0.7497188f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.name);
    Load(c.screen, TransformProperty::POSITION, Direction::X, 0.0f);
    EXPECT_FLOAT_EQ(fit->defaultAspectRatio, 1.778f);
    EXPECT_FLOAT_EQ(fit->currentAspectRatio, c.current);
    EXPECT_FLOAT_EQ(UIResolutionSet::Multiplier, c.multiplier);
    EXPECT_EQ(UIResolutionSet::isDefaultResolution, c.isDefault);
    // adjustToScreen follows the ratio on x alone (at the design ratio it stays in place).
    EXPECT_NEAR(follower->transform().position().x, 4.0f * c.multiplier, 1e-5);
    EXPECT_FLOAT_EQ(follower->transform().position().y, 2.0f);
  }
}

// A window resized while the game runs: each new ratio fits again from the laid-out values, so the
// objects stand where a fresh start at that ratio puts them and come back exactly, never drifting.
TEST_F(ScreenFit, AResizeWhileRunningFitsAgainFromTheLaidOutValues) {
  Load(kWide, TransformProperty::SCALE, Direction::XY, 0.0f);
  entry->transform().SetPosition({4.0f, 2.0f, 1.0f});
  // Load keeps its camera handle local, so the running scene's camera is looked up by tag;
  // changing its rect then stands in for the resize.
  auto camera = engine.FindWithTag("MainCamera")->GetComponent<platform::Camera>();
  const struct {
    Screen screen;
    float multiplier;
  } steps[] = {{kFourToThree, 0.7497188f}, {kTwoToOne, 1.1248594f}, {kFourToThree, 0.7497188f}, {kWide, 1.0f}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.screen.name);
    camera->rect = step.screen.rect;
    engine.Step(kFrameS);
    EXPECT_FLOAT_EQ(UIResolutionSet::Multiplier, step.multiplier);
    // Fitting the already fitted value would compound: going from 4:3 to 2:1 would leave 0.7497 *
    // 1.1249 = 0.8433 instead of 1.1249.
    EXPECT_FLOAT_EQ(entry->transform().localScale().x, step.multiplier) << "the laid-out 1, fitted once";
    EXPECT_FLOAT_EQ(entry->transform().localScale().y, step.multiplier);
    EXPECT_FLOAT_EQ(entry->transform().localScale().z, 1.0f);
    EXPECT_NEAR(follower->transform().position().x, 4.0f * step.multiplier, 1e-5);
  }
  // Compared without a tolerance, since even a tiny rounding residue would build up over repeated
  // resizes.
  EXPECT_EQ(entry->transform().localScale(), glm::vec3(1.0f)) << "back at the design ratio, exactly as laid out";
  EXPECT_EQ(follower->transform().position().x, 4.0f);
}

// At 2:1 with k 0.5, x becomes 4 * (1.12486 - 0.5) = 2.4994, and the rotation case turns 40
// degrees into 40 * 1.12486 = 44.994. Components outside the chosen direction, and the other two
// properties, must keep their laid-out values.
TEST_F(ScreenFit, EntriesAdjustTheirChosenComponents) {
  const struct {
    const char* name;
    Screen screen;
    TransformProperty property;
    Direction direction;
    float k;
    glm::vec3 position, angles, scale;
  } cases[] = {
      {"design ratio: untouched",
       kWide,
       TransformProperty::POSITION,
       Direction::XYZ,
       0.0f,
       {4, 2, 1},
       {0, 0, 40},
       {1, 1, 1}},
      {"2:1 x, k 0",
       kTwoToOne,
       TransformProperty::POSITION,
       Direction::X,
       0.0f,
       {4.4994f, 2, 1},
       {0, 0, 40},
       {1, 1, 1}},
      {"2:1 x, k 0.5",
       kTwoToOne,
       TransformProperty::POSITION,
       Direction::X,
       0.5f,
       {2.4994f, 2, 1},
       {0, 0, 40},
       {1, 1, 1}},
      {"2:1 xz",
       kTwoToOne,
       TransformProperty::POSITION,
       Direction::XZ,
       0.0f,
       {4.4994f, 2, 1.1249f},
       {0, 0, 40},
       {1, 1, 1}},
      {"4:3 scale xy",
       kFourToThree,
       TransformProperty::SCALE,
       Direction::XY,
       0.0f,
       {4, 2, 1},
       {0, 0, 40},
       {0.7497f, 0.7497f, 1}},
      {"2:1 rotation z",
       kTwoToOne,
       TransformProperty::ROTATION,
       Direction::Z,
       0.0f,
       {4, 2, 1},
       {0, 0, 44.994f},
       {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.screen, c.property, c.direction, c.k);
    const platform::Transform& t = entry->transform();
    for (int i = 0; i < 3; ++i) {
      // The tolerances allow for expected values written with only a few decimals.
      EXPECT_NEAR(t.position()[i], c.position[i], 1e-3) << i;
      EXPECT_NEAR(t.localEulerAngles()[i], c.angles[i], 1e-3) << i;
      EXPECT_NEAR(t.localScale()[i], c.scale[i], 1e-4) << i;
    }
  }
}

TEST_F(ScreenFit, NoOrthographicCameraAdjustsNothingAndKeepsTheMultiplier) {
  // Differs from the 1.12486 that a 2:1 measurement would store, so an overwrite would show.
  UIResolutionSet::Multiplier = 1.125f;
  Load(kTwoToOne, TransformProperty::POSITION, Direction::X, 0.0f, false);
  EXPECT_TRUE(log.Contains("It works for only OrthoGraphic Cameras"));
  EXPECT_FLOAT_EQ(entry->transform().position().x, 4.0f);
  EXPECT_FLOAT_EQ(UIResolutionSet::Multiplier, 1.125f);

  // No Step follows, so the camera lookup and its message have to happen while the scene is built.
  Build([&](platform::Engine& e) { e.CreateGameObject("Fit")->AddComponent<UIResolutionSet>(); });
  EXPECT_TRUE(log.Contains("No Camera found with the tag MainCamera"));
}

TEST_F(ScreenFit, AnUnsetMultiplierLeavesAdjustToScreenInPlace) {
  // A precondition: a value left over from an earlier test would make the rest meaningless, so the
  // test stops here.
  ASSERT_FLOAT_EQ(UIResolutionSet::Multiplier, 0.0f);  // no UIResolutionSet has measured yet
  Build([&](platform::Engine& e) {
    follower = e.CreateGameObject("Follower");
    follower->transform().SetPosition({4.0f, 2.0f, 1.0f});
    follower->transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    follower->AddComponent<game::adjustToScreen>()->ShouldScale = true;
  });
  engine.Step(kFrameS);
  // Zero has to count as "not measured"; used as a factor, it would move x to 0 and flatten the
  // scale.
  EXPECT_EQ(follower->transform().position(), glm::vec3(4, 2, 1));
  EXPECT_EQ(follower->transform().localScale(), glm::vec3(2, 3, 1));
}

TEST_F(ScreenFit, AdjustToScreenScalesTheWidthOrBoth) {
  // Set by hand, with no UIResolutionSet in the scene to replace it. 0.75 is exact in binary, so 2
  // * 0.75 = 1.5 and 3 * 0.75 = 2.25 can be compared with plain equality.
  UIResolutionSet::Multiplier = 0.75f;
  // The last row fixes the precedence: with both flags set, ShouldScale wins and only the width
  // changes.
  const struct {
    bool shouldScale, scalexy;
    glm::vec3 scale;
  } cases[] = {{false, false, {2, 3, 1}},
               {true, false, {1.5f, 3, 1}},
               {false, true, {1.5f, 2.25f, 1}},
               {true, true, {1.5f, 3, 1}}};
  for (const auto& c : cases) {
    Build([&](platform::Engine& e) {
      follower = e.CreateGameObject("Follower");
      follower->transform().SetLocalScale({2.0f, 3.0f, 1.0f});
      auto adjust = follower->AddComponent<game::adjustToScreen>();
      adjust->ShouldScale = c.shouldScale;
      adjust->scalexy = c.scalexy;
    });
    engine.Step(kFrameS);
    EXPECT_EQ(follower->transform().localScale(), c.scale) << c.shouldScale << c.scalexy;
  }
}

TEST(ScreenFitRounding, ThreeDecimalsTieToEven) {
  EXPECT_FLOAT_EQ(UIResolutionSet::Round3(1280.0f / 720.0f), 1.778f);
  EXPECT_FLOAT_EQ(UIResolutionSet::Round3(4.0f / 3.0f), 1.333f);
  // 0.0625 is 1/16, exact in binary, so it really lies at 62.5 thousandths; rounding halves up
  // would give 0.063.
  EXPECT_FLOAT_EQ(UIResolutionSet::Round3(0.0625f), 0.062f);  // exactly halfway: to the even digit
}

}  // namespace
