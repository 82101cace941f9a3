#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"

namespace {
using namespace platform;

struct Rgb {
  int r, g, b;
};
Rgb Split(std::uint32_t p) { return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)}; }

class RenderPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RenderSystem::Of(engine).OpenHeadless(320, 180));
    engine.RegisterScene("Test", 0, [](Engine&) {});
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
  }
  Ref<Camera> MakeCamera(bool ortho) {
    auto object = engine.CreateGameObject("Camera");
    object->transform().SetPosition({0, 0, -10});
    auto camera = object->AddComponent<Camera>();
    camera->orthographic = ortho;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::FromRgb(0x102030);
    return camera;
  }
  Rgb Pixel(int x, int y) { return Split(RenderSystem::Of(engine).ReadPixel(x, y)); }
  Engine engine;
};

TEST_F(RenderPixels, ShapeAndBackgroundLandWhereTheCameraPutsThem) {
  auto camera = MakeCamera(true);
  auto box = engine.CreateGameObject("Box");
  box->AddComponent<ShapeRenderer>()->AddRect({0, 0}, {2, 2}, Color::FromRgb(0xFF0000));
  engine.StepFrames(1);
  Rgb centre = Pixel(160, 90);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  Rgb corner = Pixel(5, 5);
  EXPECT_EQ(corner.r, 0x10);
  EXPECT_EQ(corner.g, 0x20);
  EXPECT_EQ(corner.b, 0x30);
  // Orthographic size 5: the 2-unit box spans 2/10 of the 180-pixel height.
  EXPECT_EQ(Pixel(160, 90 - 16).r, 255);
  EXPECT_EQ(Pixel(160, 90 - 20).r, 0x10);
}

TEST_F(RenderPixels, DisabledCameraDrawsNothing) {
  auto camera = MakeCamera(true);
  engine.CreateGameObject("Box")->AddComponent<ShapeRenderer>()->AddRect({0, 0}, {2, 2}, Color::FromRgb(0xFF0000));
  camera->SetEnabled(false);
  engine.StepFrames(1);
  EXPECT_EQ(RenderSystem::Of(engine).ReadPixel(160, 90), 0u);
  EXPECT_EQ(RenderSystem::Of(engine).ReadPixel(5, 5), 0u);
}

TEST_F(RenderPixels, SkyPaintsItsGradient) {
  auto camera = MakeCamera(false);
  camera->clearFlags = CameraClearFlags::Sky;
  RenderSettings::SetSkybox(SkyLook::night);
  engine.StepFrames(1);
  Rgb top = Pixel(100, 1);
  Rgb low = Pixel(100, 120);
  EXPECT_LT(top.b, 40);
  EXPECT_GT(low.b, top.b);
  RenderSettings::SetSkybox(SkyLook::day);
  engine.StepFrames(1);
  EXPECT_GT(Pixel(10, 1).b, 150);
}

}  // namespace
