/*
 * Draws small scenes without a window and reads single pixels back to check cameras, shapes,
 * sprites, text and gradients. Tests on the fixture place objects, step the engine by a frame and
 * then look at the picture, so a change to the scene shows only after the next step. The plain
 * tests further down need no fixture: they load and save textures through temporary folders, or
 * run engines of their own to compare particle pictures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/storage/Resources.h"

namespace {
using namespace platform;

// Channels are plain ints, so comparisons and differences in the tests cannot wrap as bytes would.
struct Rgb {
  int r, g, b;
};
// Takes a colour packed as 0xRRGGBB: 0x102030 gives 16, 32, 48.
Rgb Split(std::uint32_t p) {
  return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
}

// Each test gets a new engine with a 320x180 picture. An orthographic camera shows 10 units over
// the 180 rows, so one unit is 18 pixels and the world's origin lies at pixel (160, 90).
class RenderPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test reads pixels without an
    // open renderer.
    ASSERT_TRUE(RenderSystem::Of(engine).OpenHeadless(320, 180));
    engine.RegisterScene("Test", 0, [](Engine&) {});
    engine.LoadScene(0);
    // Applies the load now, so the empty scene is in place before a test creates its objects.
    engine.ApplyPendingSceneLoad();
  }
  // The camera stands at z = -10 and looks toward positive z, so a larger z is farther away. The
  // background's red is only 16, which RedRun does not count, and it differs from the zero left
  // where nothing is drawn.
  Ref<Camera> MakeCamera(bool ortho) {
    auto object = engine.CreateGameObject("Camera");
    object->transform().SetPosition({0, 0, -10});
    auto camera = object->AddComponent<Camera>();
    camera->orthographic = ortho;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::FromRgb(0x102030);
    return camera;
  }
  // Reads the last frame drawn; row 0 is the top row.
  Rgb Pixel(int x, int y) { return Split(RenderSystem::Of(engine).ReadPixel(x, y)); }
  // The rectangle is centred on the object, so at is the middle of the box and size its full
  // extent in units.
  Ref<ShapeRenderer> Box(const std::string& name, glm::vec3 at, glm::vec2 size, std::uint32_t rgb) {
    auto object = engine.CreateGameObject(name);
    object->transform().SetPosition(at);
    auto shapes = object->AddComponent<ShapeRenderer>();
    shapes->AddRect({0, 0}, size, Color::FromRgb(rgb));
    return shapes;
  }
  // Pixels in a row whose red channel is above 128.
  int RedRun(int y) {
    // Counts red pixels over the whole row, whether or not they touch; it equals a width only when
    // one red shape crosses the row.
    int n = 0;
    for (int x = 0; x < 320; ++x) n += Pixel(x, y).r > 128 ? 1 : 0;
    return n;
  }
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
  // The box reaches 1 unit, or 18 pixels, above the centre: 16 rows up is still inside it and 20
  // rows up is background.
  EXPECT_EQ(Pixel(160, 90 - 20).r, 0x10);
}

TEST_F(RenderPixels, DisabledCameraDrawsNothing) {
  auto camera = MakeCamera(true);
  engine.CreateGameObject("Box")->AddComponent<ShapeRenderer>()->AddRect({0, 0}, {2, 2}, Color::FromRgb(0xFF0000));
  camera->SetEnabled(false);
  engine.StepFrames(1);
  // Zero rather than 0x102030 shows that the disabled camera did not even clear to its background
  // colour.
  EXPECT_EQ(RenderSystem::Of(engine).ReadPixel(160, 90), 0u);
  EXPECT_EQ(RenderSystem::Of(engine).ReadPixel(5, 5), 0u);
}

TEST_F(RenderPixels, SkyPaintsItsGradient) {
  auto camera = MakeCamera(false);
  camera->clearFlags = CameraClearFlags::Sky;
  RenderSettings::SetSkybox(SkyLook::Night);
  engine.StepFrames(1);
  Rgb top = Pixel(100, 1);
  Rgb low = Pixel(100, 120);
  EXPECT_LT(top.b, 40);
  EXPECT_GT(low.b, top.b);
  // The sky is a static setting, not part of the camera, so the same camera paints the new look on
  // the next frame.
  RenderSettings::SetSkybox(SkyLook::Day);
  engine.StepFrames(1);
  EXPECT_GT(Pixel(10, 1).b, 150);
}

TEST_F(RenderPixels, NearerShapesCoverFartherOnesAndSortingOrderComesFirst) {
  MakeCamera(false);
  Box("Far", {0, 0, 5}, {6, 6}, 0x0000FF);
  Box("Near", {0, 0, 0}, {2, 2}, 0xFF0000);  // created after Far, nearer: on top
  auto back = Box("Back", {3, 0, -2}, {2, 2}, 0x00FF00);
  back->sortingOrder = -1;  // nearest of all, yet drawn first: Far covers it
  engine.StepFrames(1);
  EXPECT_EQ(Pixel(160, 90).r, 255);
  // Thirty rows above the centre is past the edge of Near's small square but still within Far's.
  EXPECT_EQ(Pixel(160, 60).b, 255);
  // Back sits right of centre, behind Far's square.
  Rgb atBack = Pixel(160 + 28, 90);
  EXPECT_EQ(atBack.g, 0);
  EXPECT_EQ(atBack.b, 255);
}

TEST_F(RenderPixels, CullingMaskLayersAndCameraDepthDecideWhatShows) {
  auto world = MakeCamera(true);
  auto overlayObject = engine.CreateGameObject("Overlay");
  overlayObject->transform().SetPosition({0, 0, -10});
  auto overlay = overlayObject->AddComponent<Camera>();
  overlay->orthographic = true;
  overlay->depth = 1;
  // Clears depth but keeps the colours, so the world camera's picture stays visible wherever the
  // overlay draws nothing. The higher depth value makes this camera draw second.
  overlay->clearFlags = CameraClearFlags::Depth;
  overlay->cullingMask = LayerBit(8);
  // The two masks are complements, so an object on layer 8 is seen by the overlay alone and one on
  // another layer by the world camera alone.
  world->cullingMask = ~LayerBit(8);
  auto control = Box("Control", {0, 0, 0}, {2, 2}, 0x00FF00);
  control->gameObject().SetLayer(8);
  Box("Ground", {0, 0, 0}, {4, 4}, 0xFF0000);
  engine.StepFrames(1);
  EXPECT_EQ(Pixel(160, 90).g, 255) << "the overlay camera draws its layer over the world";
  // Control reaches 18 pixels from the centre and Ground 36, so 25 rows down only Ground can show.
  EXPECT_EQ(Pixel(160, 90 + 25).r, 255);
  overlay->SetEnabled(false);
  engine.StepFrames(1);
  EXPECT_EQ(Pixel(160, 90).r, 255) << "the world camera leaves layer 8 out";
}

TEST_F(RenderPixels, PerspectiveShrinksWithDistanceAndSkipsWhatIsBehind) {
  MakeCamera(false);  // 60 degrees, 10 units in front of the z = 0 plane
  Box("Near", {0, 0, 0}, {2, 2}, 0xFF0000);
  engine.StepFrames(1);
  int nearRun = RedRun(90);
  Ref<ShapeRenderer> far = Box("Far", {0, 0, 10}, {2, 2}, 0xFF0000);
  GameObject* nearObject = engine.Find("Near");
  // This puts it 10 units behind the camera, as far as it was in front before. If it were
  // projected all the same, its mirrored image would be as wide as the first run, and the row
  // would not come out at half the width.
  nearObject->transform().SetPosition({0, 0, -20});  // behind the camera
  engine.StepFrames(1);
  int farRun = RedRun(90);
  // Twice as far away: half as wide (within a pixel of rounding).
  EXPECT_NEAR(static_cast<double>(farRun), nearRun / 2.0, 1.5);
  // Without this, two empty rows would pass the comparison above, since 0 is half of 0.
  EXPECT_GT(nearRun, 20);
}

TEST_F(RenderPixels, ShapesCrossingTheNearPlaneAreCutNotLost) {
  MakeCamera(false);
  // A floor from behind the camera to far ahead, tilted toward the camera.
  auto floor = engine.CreateGameObject("Floor");
  // Turned by 90 degrees about x, the 60-unit side runs along z from -20 to 40, while the camera
  // is at z = -10 and 2 units above. Some corners are therefore behind the camera, and the shape
  // can only be drawn if it is cut rather than dropped.
  floor->transform().SetPosition({0, -2, 10});
  floor->transform().SetEulerAngles({90, 0, 0});
  floor->AddComponent<ShapeRenderer>()->AddRect({0, 0}, {40, 60}, Color::FromRgb(0xFF0000));
  engine.StepFrames(1);
  EXPECT_EQ(Pixel(160, 175).r, 255);  // under the camera's feet
  EXPECT_EQ(Pixel(160, 20).r, 0x10);  // above the horizon: background
}

TEST_F(RenderPixels, TextureOffsetScrollsAndWraps) {
  MakeCamera(true);
  // Left half red, right half blue, four texels each.
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 8; ++i) {
    bool isRed = i < 4;
    rgba.insert(rgba.end(),
                {static_cast<std::uint8_t>(isRed ? 255 : 0), 0, static_cast<std::uint8_t>(isRed ? 0 : 255), 255});
  }
  auto texture = Texture::FromPixels(8, 1, rgba, "halves");
  ASSERT_TRUE(texture);
  auto object = engine.CreateGameObject("Ramp");
  auto ramp = object->AddComponent<ShapeRenderer>();
  ramp->AddRect({0.5f, 0.5f}, {1, 1}, Color{});  // one texture repeat, x from 0 to 1
  ramp->material().mainTexture = texture;
  engine.StepFrames(1);
  // One unit is 18 pixels; x = 0 is column 160.
  EXPECT_EQ(Pixel(164, 82).r, 255);
  // Column 164 is 4/18, about 0.22, into the texture and so red; column 174 is at about 0.78 and
  // so blue.
  EXPECT_EQ(Pixel(174, 82).b, 255);
  // The whole repeats must drop out: 0.22 + 10.5 = 10.72 wraps to 0.72, which is blue, and 0.78 +
  // 10.5 = 11.28 wraps to 0.28, which is red.
  ramp->material().mainTextureOffset = {10.5f, 0.0f};  // a whole number of repeats plus a half
  engine.StepFrames(1);
  EXPECT_EQ(Pixel(164, 82).b, 255);
  EXPECT_EQ(Pixel(174, 82).r, 255);
}

TEST_F(RenderPixels, SpriteShowsItsPictureAndWorldTextShows) {
  MakeCamera(true);
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
  // Clears the green byte of each of the 16 white texels.
  for (int i = 0; i < 16; ++i) rgba[i * 4 + 1] = 0;  // magenta
  auto sprite = engine.CreateGameObject("Sprite");
  sprite->transform().SetPosition({-3, 0, 0});
  auto renderer = sprite->AddComponent<SpriteRenderer>();
  renderer->sprite = Texture::FromPixels(4, 4, rgba, "magenta");
  renderer->size = {2, 2};
  auto label = engine.CreateGameObject("Label");
  label->transform().SetPosition({3, 0, 0});
  auto text = label->AddComponent<TextMesh>();
  text->text = "GO";
  text->characterSize = 2.0f;
  text->color = Color::FromRgb(0xFFFFFF);
  engine.StepFrames(1);
  // The sprite's centre is 3 units left of the middle, 3 * 18 = 54 pixels.
  Rgb s = Pixel(160 - 54, 90);
  EXPECT_EQ(s.r, 255);
  EXPECT_EQ(s.g, 0);
  EXPECT_EQ(s.b, 255);
  // The label's centre is at column 160 + 54 = 214, inside the block searched. Green tells its
  // white glyphs apart, since the background's green is only 32 and the sprite has none.
  int bright = 0;
  for (int y = 70; y < 110; ++y)
    for (int x = 190; x < 240; ++x) bright += Pixel(x, y).g > 200 ? 1 : 0;
  EXPECT_GT(bright, 60) << "the label's glyphs";
}

TEST_F(RenderPixels, ScreenshotIsTheFrameAndPicturesLoadBack) {
  MakeCamera(true);
  Box("Box", {0, 0, 0}, {2, 2}, 0xFF8000);
  engine.StepFrames(1);
  std::string path = ::testing::TempDir() + "render_pixels_shot.png";
  ASSERT_TRUE(RenderSystem::Of(engine).Screenshot(path));
  auto picture = Texture::FromFile(path);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 320);
  EXPECT_EQ(picture->height(), 180);
  // One point inside the box and two on the background near opposite corners, so a flipped or
  // shifted file would not match.
  for (glm::ivec2 p : {glm::ivec2(160, 90), glm::ivec2(3, 3), glm::ivec2(300, 170)}) {
    // The texture's value carries alpha in its low byte and ReadPixel's does not, so the shift
    // leaves the same 0xRRGGBB on both sides.
    EXPECT_EQ(picture->PixelRgba(p.x, p.y) >> 8, RenderSystem::Of(engine).ReadPixel(p.x, p.y));
  }
  std::remove(path.c_str());
}

TEST_F(RenderPixels, TranslucentShapesCoverEachPixelOnce) {
  auto camera = MakeCamera(true);
  // Over black, one layer of half-transparent white gives 128 and a second would give about 191. A
  // triangle seam drawn twice therefore shows up as a value other than 0 or 128.
  camera->backgroundColor = Color::FromRgb(0x000000);
  auto object = engine.CreateGameObject("Glass");
  auto shapes = object->AddComponent<ShapeRenderer>();
  shapes->AddCircle({0, 0}, 4.0f, Color{1, 1, 1, 0.5f}, 48);  // a fan of 48 triangles
  // Lies wholly to the left of the circle, so the two shapes never blend with each other.
  shapes->AddPolygon({{-8, -4}, {-6, 4}, {-5, -1}, {-4, 3}, {-5.5f, -4}}, Color{1, 1, 1, 0.5f});  // concave
  engine.StepFrames(1);
  int seen = 0;
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) {
      int r = Pixel(x, y).r;
      ASSERT_TRUE(r == 0 || r == 128) << "pixel " << x << "," << y << " is " << r << ": drawn twice or torn";
      seen += r == 128 ? 1 : 0;
    }
  }
  // The circle's area, 16 pi square units at 18 pixels a unit, within a few percent.
  EXPECT_GT(seen, static_cast<int>(3.14159 * 16 * 18 * 18 * 0.97));
}

TEST_F(RenderPixels, GradientsRunBetweenTheirCornerColours) {
  MakeCamera(true);
  auto object = engine.CreateGameObject("Gradient");
  // Ten units high, the rectangle fills all 180 rows, so the first colour is at the top edge of
  // the picture, the second at the bottom, and row 90 is an even mix.
  object->AddComponent<ShapeRenderer>()->AddGradientRect({0, 0}, {10, 10}, Color::FromRgb(0xFF0000),
                                                         Color::FromRgb(0x0000FF));
  engine.StepFrames(1);
  Rgb top = Pixel(160, 1);
  Rgb middle = Pixel(160, 90);
  Rgb bottom = Pixel(160, 178);
  EXPECT_GT(top.r, 245);
  EXPECT_LT(top.b, 10);
  EXPECT_NEAR(middle.r, 128, 4);
  EXPECT_NEAR(middle.b, 128, 4);
  EXPECT_GT(bottom.b, 245);
}

TEST(Textures, BadPictureDataIsAnErrorNotACrash) {
  LogCapture log;
  // Keeps the expected errors out of the test output; the capture still records them.
  Log::SetEchoToStderr(false);
  std::string problem;
  const std::string notAPicture = "definitely not a png";
  EXPECT_EQ(DecodePicture(std::span(reinterpret_cast<const std::uint8_t*>(notAPicture.data()), notAPicture.size()),
                          PictureLimits{}, "text", problem),
            nullptr);
  EXPECT_FALSE(problem.empty());
  // Emptied so that the next check cannot pass on the message left by the first decode.
  problem.clear();
  EXPECT_EQ(DecodePicture({}, PictureLimits{}, "nothing", problem), nullptr);
  EXPECT_FALSE(problem.empty());
  // Decoding reports through problem; the file and pixel loaders log one line each.
  EXPECT_EQ(Texture::FromFile("/nonexistent/picture.png"), nullptr);
  // A 4x4 picture needs 64 bytes, so 10 must be refused.
  std::vector<std::uint8_t> tooShort(10);
  EXPECT_EQ(Texture::FromPixels(4, 4, tooShort), nullptr);
  Log::SetEchoToStderr(true);
  // One line from FromFile and one from FromPixels; the two decodes above add none.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Textures, PictureFoldersLoadInNameOrderAndSkipBadFiles) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(::testing::TempDir()) / "zb_pictures";
  fs::create_directories(root / "aiicons");
  std::vector<std::uint8_t> red = {255, 0, 0, 255};
  std::vector<std::uint8_t> blue(2 * 2 * 4, 255);
  // b.png is written before a.png, so an order by creation would differ from the order by name.
  // Their sizes, 1x1 and 2x2, tell them apart afterwards.
  ASSERT_TRUE(Texture::FromPixels(1, 1, red)->SavePng((root / "aiicons" / "b.png").string()));
  ASSERT_TRUE(Texture::FromPixels(2, 2, blue)->SavePng((root / "aiicons" / "a.png").string()));
  std::ofstream((root / "aiicons" / "c.png").string()) << "not a picture";
  std::ofstream((root / "aiicons" / "notes.txt").string()) << "not listed";
  Resources::SetRootOverride(root.string());
  LogCapture log;
  Log::SetEchoToStderr(false);
  auto pictures = Texture::LoadPictures("aiicons");
  auto none = Texture::LoadPictures("missing");
  Log::SetEchoToStderr(true);
  // The override is reset and the folder deleted before the checks, so a failing one leaves
  // neither behind for later tests.
  Resources::SetRootOverride("");
  fs::remove_all(root);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0]->width(), 2);  // a.png first
  EXPECT_EQ(pictures[1]->PixelRgba(0, 0), 0xFF0000FFu);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "c.png"));
}

TEST(Textures, PictureFoldersLoadedAgainShareUnchangedFilesAndDecodeRewrittenOnes) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(::testing::TempDir()) / "zb_pictures_again";
  // Files left by an interrupted run, c.png above all, would change the counts below.
  fs::remove_all(root);
  fs::create_directories(root / "set");
  std::vector<std::uint8_t> red = {255, 0, 0, 255};
  std::vector<std::uint8_t> green(3 * 3 * 4, 255);
  ASSERT_TRUE(Texture::FromPixels(1, 1, red)->SavePng((root / "set" / "a.png").string()));
  ASSERT_TRUE(Texture::FromPixels(1, 1, red)->SavePng((root / "set" / "b.png").string()));
  Resources::SetRootOverride(root.string());
  auto first = Texture::LoadPictures("set");
  auto again = Texture::LoadPictures("set");
  // b.png rewritten with another picture, a new file added, a.png left alone.
  ASSERT_TRUE(Texture::FromPixels(3, 3, green)->SavePng((root / "set" / "b.png").string()));
  ASSERT_TRUE(Texture::FromPixels(1, 1, red)->SavePng((root / "set" / "c.png").string()));
  auto changed = Texture::LoadPictures("set");
  Resources::SetRootOverride("");
  fs::remove_all(root);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(again.size(), 2u);
  ASSERT_EQ(changed.size(), 3u);
  // These compare pointers, not pixels: an unchanged file must give back the very same texture
  // object.
  EXPECT_EQ(again[0], first[0]);
  EXPECT_EQ(again[1], first[1]);
  EXPECT_EQ(changed[0], first[0]);
  // The rewritten file keeps its name, so a lookup by name alone would return the old 1x1 texture
  // here.
  EXPECT_NE(changed[1], first[1]);
  EXPECT_EQ(changed[1]->width(), 3);
  EXPECT_EQ(changed[2]->width(), 1);
}

TEST(Particles, SameSeedSamePicture) {
  // Each run has its own engine and renderer, so nothing carries over from one to the next and the
  // seed is the only input that differs. It returns the whole 160x90 picture after 20 frames,
  // along with the number of particles.
  auto run = [](std::uint32_t seed) {
    Engine engine;
    RenderSystem::Of(engine).OpenHeadless(160, 90);
    auto cameraObject = engine.CreateGameObject("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    auto emitter = engine.CreateGameObject("Confetti");
    emitter->transform().SetPosition({0, -2, 0});
    auto confetti = emitter->AddComponent<ParticleEffect>(ParticleKind::Confetti);
    confetti->seed = seed;
    confetti->size = 0.8f;
    engine.StepFrames(20);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x) pixels.push_back(RenderSystem::Of(engine).ReadPixel(x, y));
    return std::make_pair(pixels, confetti->particleCount());
  };
  auto a = run(7);
  auto b = run(7);
  auto c = run(8);
  // Shows that there are particles to compare, so the equality below is not between two empty
  // pictures.
  EXPECT_GT(a.second, 100);
  EXPECT_EQ(a, b);
  // Only the pixels are compared, as two seeds may well give the same particle count.
  EXPECT_NE(a.first, c.first);
}

}  // namespace
