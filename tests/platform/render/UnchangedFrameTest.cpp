#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A frame whose drawn state matches the last drawn one is not drawn again. What the screen then
// shows must be exactly what a full redraw would give, and every kind of change must be drawn.
namespace {
using namespace platform;

constexpr int kWidth = 160;
constexpr int kHeight = 90;

class UnchangedFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render().OpenHeadless(kWidth, kHeight));
    render().SetVerifyingSkips(true);
    engine.RegisterScene("Still", 0, [this](Engine& e) { Build(e); });
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
  }
  void TearDown() override {
    EXPECT_EQ(render().missedRedrawCount(), 0u);
    RenderSettings::skybox = SkyMaterial{};
  }

  void Build(Engine& e) {
    auto cameraObject = e.CreateGameObject("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::FromRgb(0x203040);

    box = e.CreateGameObject("Box");
    shapes = box->AddComponent<ShapeRenderer>();
    shapes->AddRect({0, 0}, {3, 3}, Color::FromRgb(0xC03020));

    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    auto spriteObject = e.CreateGameObject("Sprite");
    spriteObject->transform().SetPosition({-5, 2, 0});
    sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->sprite = Texture::FromPixels(4, 4, rgba, "white");
    sprite->size = {2, 2};

    auto label = e.CreateGameObject("Label");
    label->transform().SetPosition({4, -2, 0});
    worldText = label->AddComponent<TextMesh>();
    worldText->text = "AB";

    auto canvasObject = e.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    group = canvasObject->AddComponent<CanvasGroup>();
    auto panelObject = e.CreateGameObject("Panel", canvasObject.Get());
    panel = panelObject->AddComponent<Image>();
    panel->size = {300, 200};
    panel->transform().SetLocalPosition({-400, 200, 0});
    panel->color = Color::FromRgb(0x40A050);
    auto textObject = e.CreateGameObject("Caption", canvasObject.Get());
    caption = textObject->AddComponent<Text>();
    caption->size = {400, 120};
    caption->transform().SetLocalPosition({350, 220, 0});
    caption->text = "GO";
    caption->color = Color::FromRgb(0xF0F0F0);
  }

  RenderSystem& render() { return RenderSystem::Of(engine); }
  std::vector<std::uint32_t> Shown() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) pixels.push_back(render().ReadPixel(x, y));
    }
    return pixels;
  }
  // What the screen shows against a full redraw of the same state.
  void ExpectShownIsFullRedraw(const std::string& what) {
    const std::vector<std::uint32_t> shown = Shown();
    render().DrawFrame();
    EXPECT_TRUE(shown == Shown()) << what;
  }

  Engine engine;
  Ref<Camera> camera;
  Ref<GameObject> box;
  Ref<ShapeRenderer> shapes;
  Ref<SpriteRenderer> sprite;
  Ref<TextMesh> worldText;
  Ref<CanvasGroup> group;
  Ref<Image> panel;
  Ref<Text> caption;
};

TEST_F(UnchangedFrames, AStillSceneIsDrawnOnceMoreAndThenShownAsItIs) {
  engine.StepFrames(3);
  const std::uint64_t drawn = render().drawnFrameCount();
  engine.StepFrames(60);
  EXPECT_EQ(render().drawnFrameCount(), drawn);
  EXPECT_GE(render().skippedFrameCount(), 60u);
  EXPECT_FALSE(render().didDrawLastFrame());
  ExpectShownIsFullRedraw("at rest");

  // Placing things where they already are is no change either.
  const std::uint64_t redrawn = render().drawnFrameCount();
  box->transform().SetPosition(box->transform().position());
  camera->transform().SetRotation(camera->transform().rotation());
  engine.StepFrames(1);
  EXPECT_EQ(render().drawnFrameCount(), redrawn);

  // Turned off, every frame is drawn.
  render().SetSkippingUnchanged(false);
  engine.StepFrames(2);
  EXPECT_EQ(render().drawnFrameCount(), redrawn + 2);
}

TEST_F(UnchangedFrames, EveryKindOfDrawnChangeIsDrawn) {
  const std::vector<std::uint8_t> red = {255, 0, 0, 255};
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"transform",
       [&] {
         box->transform().SetPosition({1, 1, 0});
       }},
      {"camera colour", [&] { camera->backgroundColor = Color::FromRgb(0x405060); }},
      {"camera size", [&] { camera->orthographicSize = 4.0f; }},
      {"camera clear with the sky", [&] { camera->clearFlags = CameraClearFlags::Sky; }},
      {"sky look", [&] { RenderSettings::SetSkybox(SkyLook::Night); }},
      {"shape added",
       [&] {
         shapes->AddCircle({-2, -2}, 1.0f, Color::FromRgb(0x2040F0));
       }},
      {"shapes cleared", [&] { shapes->Clear(); }},
      {"material colour", [&] { shapes->material().color = Color::FromRgb(0x808080); }},
      {"sorting order", [&] { shapes->sortingOrder = 5; }},
      {"layer out of the mask",
       [&] {
         box->SetLayer(5);
         camera->cullingMask = ~LayerBit(5);
       }},
      {"renderer disabled", [&] { shapes->SetEnabled(false); }},
      {"object deactivated", [&] { box->SetActive(false); }},
      {"sprite colour", [&] { sprite->color = Color::FromRgb(0x00FF00); }},
      {"sprite picture", [&] { sprite->sprite = Texture::FromPixels(1, 1, red, "red"); }},
      {"sprite flipped", [&] { sprite->flipX = true; }},
      {"world text", [&] { worldText->text = "ABC"; }},
      {"world text colour", [&] { worldText->color = Color::FromRgb(0x000000); }},
      {"panel colour", [&] { panel->color = Color::FromRgb(0x101010); }},
      {"panel size",
       [&] {
         panel->size = {320, 240};
       }},
      {"panel rounded", [&] { panel->cornerRadius = 30.0f; }},
      {"panel tint", [&] { panel->tint = Color::FromRgb(0x808080); }},
      {"caption text", [&] { caption->text = "STOP"; }},
      {"caption size", [&] { caption->fontSize = 60.0f; }},
      {"group alpha", [&] { group->alpha = 0.5f; }},
      {"cross-fade", [&] { panel->CrossFadeAlpha(0.2f, 0.0, true); }},
      {"screen size", [&] { render().ResizeHeadless(kWidth, kHeight + 2); }},
      {"particles",
       [&] {
         auto burst = engine.CreateGameObject("Burst")->AddComponent<ParticleEffect>(ParticleKind::Confetti);
         burst->burst = 30.0f;
       }},
  };
  for (const auto& [what, change] : changes) {
    engine.StepFrames(3);
    ASSERT_FALSE(render().didDrawLastFrame()) << "not at rest before: " << what;
    change();
    engine.StepFrames(1);
    EXPECT_TRUE(render().didDrawLastFrame()) << what;
    if (render().screenSize() == glm::ivec2(kWidth, kHeight)) {
      ExpectShownIsFullRedraw(what);
    }
    if (what == "screen size") {
      render().ResizeHeadless(kWidth, kHeight);
    }
  }
}

TEST_F(UnchangedFrames, ParticlesInFlightKeepTheScreenDrawingUntilTheyAreGone) {
  auto rain = engine.CreateGameObject("Rain")->AddComponent<ParticleEffect>(ParticleKind::Rain);
  rain->lifetimeS = 0.5f;
  engine.StepFrames(10);
  EXPECT_TRUE(render().didDrawLastFrame());
  rain->Stop();
  engine.StepFrames(60);  // the last drops have fallen
  const std::uint64_t drawn = render().drawnFrameCount();
  engine.StepFrames(5);
  EXPECT_EQ(render().drawnFrameCount(), drawn);
  ExpectShownIsFullRedraw("after the rain");
}

}  // namespace
