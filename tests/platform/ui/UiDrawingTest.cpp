/*
 * Draws UI elements on a headless screen and checks the pixels that come out. Every test builds
 * objects under one canvas, steps a frame so that layout and drawing happen, then reads pixels
 * back. Since the screen is half the design size, positions and sizes given in design units have
 * to be halved to find the pixel to read. Changes made to an element show up only after another
 * frame is stepped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
using namespace platform;

// A 640x360 screen: the 1280x720 design at half scale.
class UiDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test reads pixels from a screen
    // that did not open.
    ASSERT_TRUE(RenderSystem::Of(engine).OpenHeadless(640, 360));
    canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // Without a parent the panel goes straight under the canvas. The position is relative to the
  // anchor, which these tests treat as the canvas centre unless they set another.
  Ref<Image> Panel(glm::vec2 at, glm::vec2 size, std::uint32_t rgb, GameObject* parent = nullptr) {
    auto object = engine.CreateGameObject("Panel", parent != nullptr ? parent : canvas.Get());
    auto image = object->AddComponent<Image>();
    image->color = Color::FromRgb(rgb);
    image->size = size;
    image->SetAnchoredPosition(at);
    return image;
  }
  // Pixels are packed as 0xRRGGBB; the shift binds tighter than the mask, so this takes the top
  // colour byte.
  int Red(int x, int y) { return static_cast<int>(RenderSystem::Of(engine).ReadPixel(x, y) >> 16 & 0xFF); }
  Engine engine;
  Ref<GameObject> canvas;
};

TEST_F(UiDrawing, PanelsLandAtTheirAnchorsScaledToTheScreen) {
  auto corner = Panel({50, -50}, {100, 100}, 0xFF0000);
  corner->SetAnchor({0, 1});  // 50 units in from the top-left corner, centred there
  Panel({0, 0}, {200, 100}, 0x00FF00);
  engine.StepFrames(1);
  // The centre sits 50 units from the left and top edges, which is pixel (25, 25). The panel
  // covers x from 0 to 50, so 52 is just outside.
  EXPECT_EQ(Red(25, 25), 255);  // 100 design units are 50 pixels here
  EXPECT_EQ(Red(52, 25), 0);
  EXPECT_EQ(RenderSystem::Of(engine).ReadPixel(320, 180), 0x00FF00u);
  // 200 units are 100 pixels around x = 320, ending at 370; 372 must stay black.
  EXPECT_EQ(RenderSystem::Of(engine).ReadPixel(320 + 52, 180), 0u);
}

TEST_F(UiDrawing, AlphaGroupsMultiplyAndCrossFadeHides) {
  auto panel = engine.CreateGameObject("Group", canvas.Get());
  auto group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto inner = engine.CreateGameObject("Inner", panel.Get());
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto image = Panel({0, 0}, {100, 100}, 0xFFFFFF, inner.Get());
  engine.StepFrames(1);
  // Both groups apply: 255 * 0.5 * 0.5 is about 64.
  EXPECT_NEAR(Red(320, 180), 64, 2);
  group->alpha = 1.0f;
  image->CrossFadeAlpha(0.0f, 0.0, false);
  engine.StepFrames(1);
  EXPECT_EQ(Red(320, 180), 0);
  image->CrossFadeAlpha(1.0f, 0.0, false);
  engine.StepFrames(1);
  // The outer group is now 1, so only the inner one dims: 255 * 0.5 is about 128.
  EXPECT_NEAR(Red(320, 180), 128, 2);
}

TEST_F(UiDrawing, LabelsDrawTheirTextInsideTheirBox) {
  auto object = engine.CreateGameObject("Label", canvas.Get());
  auto text = object->AddComponent<Text>();
  text->text = "Level Complete";
  text->color = Color::FromRgb(0xFFFFFF);
  text->fontSize = 48;
  text->size = {600, 100};
  engine.StepFrames(1);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 360; ++y) {
    for (int x = 0; x < 640; ++x) {
      bool isLit = Red(x, y) > 128;
      // The 600 x 100 box is 300 x 50 pixels around (320, 180): x from 170 to 470, y from 155 to
      // 205.
      bool isInBox = x >= 170 && x < 470 && y >= 155 && y < 205;
      (isInBox ? inside : outside) += isLit ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
  // Wrapping in a narrow box makes more lines, so the text grows downward and upward.
  text->size = {120, 300};
  engine.StepFrames(1);
  int tall = 0;
  // Rows 0 to 149 lie above the old box, which began at 155. Three columns are sampled because a
  // single one could fall into a gap between letters.
  for (int y = 0; y < 150; ++y) tall += Red(320, y) > 128 || Red(300, y) > 128 || Red(340, y) > 128 ? 1 : 0;
  EXPECT_GT(tall, 0) << "the first of the wrapped lines sits above the one-line position";
}

TEST_F(UiDrawing, ImagesShowSwappedPictures) {
  std::vector<std::uint8_t> blue(8 * 8 * 4, 0);
  for (std::size_t i = 0; i < blue.size(); i += 4) {
    // Four bytes per pixel in the order red, green, blue, alpha; these two make it opaque blue.
    blue[i + 2] = 255;
    blue[i + 3] = 255;
  }
  auto image = Panel({0, 0}, {100, 100}, 0xFFFFFF);
  engine.StepFrames(1);
  EXPECT_EQ(RenderSystem::Of(engine).ReadPixel(320, 180), 0xFFFFFFu);
  image->SetSprite(Texture::FromPixels(8, 8, blue, "blue"));
  engine.StepFrames(1);
  EXPECT_EQ(RenderSystem::Of(engine).ReadPixel(320, 180), 0x0000FFu);
}

// A picture in a rounded image is clipped to the corners: nothing square shows past a rounded frame.
TEST_F(UiDrawing, APictureIsClippedToItsRoundedCorners) {
  std::vector<std::uint8_t> blue(8 * 8 * 4, 0);
  for (std::size_t i = 0; i < blue.size(); i += 4) {
    blue[i + 2] = 255;
    blue[i + 3] = 255;
  }
  auto image = Panel({0, 0}, {200, 200}, 0xFFFFFF);  // 100 x 100 pixels from (270, 130)
  image->SetSprite(Texture::FromPixels(8, 8, blue, "blue"));
  image->cornerRadius = 60.0f;  // 30 pixels
  engine.StepFrames(1);
  RenderSystem& render = RenderSystem::Of(engine);
  EXPECT_EQ(render.ReadPixel(320, 180), 0x0000FFu) << "the middle";
  EXPECT_EQ(render.ReadPixel(272, 180), 0x0000FFu) << "the middle of an edge";
  // Each probe is about 2 pixels in from a corner. From (272, 132) to the arc's centre at (300,
  // 160) is over 39 pixels, beyond the radius of 30, so it must be clipped.
  for (auto [x, y] : {std::pair{272, 132}, {367, 132}, {272, 227}, {367, 227}}) {
    EXPECT_EQ(render.ReadPixel(x, y), 0u) << "a corner at " << x << ", " << y;
  }
  image->cornerRadius = 0.0f;
  engine.StepFrames(1);
  EXPECT_EQ(render.ReadPixel(272, 132), 0x0000FFu) << "square without a radius";
}

TEST_F(UiDrawing, CameraCanvasesShowOnlyWithTheirCamera) {
  auto cameraObject = engine.CreateGameObject("UICamera");
  auto camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::Nothing;
  Ref<Canvas> c = canvas->GetComponent<Canvas>();
  c->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  c->worldCamera = camera;
  Panel({0, 0}, {100, 100}, 0xFF0000);
  engine.StepFrames(1);
  EXPECT_EQ(Red(320, 180), 255);
  // Nothing on the canvas changes here; switching off its camera alone must make the panel vanish.
  camera->SetEnabled(false);
  engine.StepFrames(1);
  EXPECT_EQ(Red(320, 180), 0);
}

}  // namespace
