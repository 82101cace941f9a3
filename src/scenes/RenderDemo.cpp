/*
 * Builds one scene in a single call from shapes, textures and particles made in code, then leaves
 * one component to animate it. BuildRenderDemo sets up the main camera and hills, creates the
 * motion component and passes it to the track and bike builders, which store in it the objects it
 * has to move. The track, bike and finish take their heights from one shared curve, so they agree
 * without knowing each other. Two layers split the drawing: the main camera leaves them out, and
 * the camera made with the UI draws those two alone.
 */
#include "scenes/RenderDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/ui/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/ShapeTessellator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Ref;

constexpr int kUiLayer = UiKit::kUiLayer;
// The lean and drive controls have a layer of their own. Both culling masks name it next to
// kUiLayer, so a further overlay layer has to be added in both places.
constexpr int kControlsLayer = 8;

Color Rgb(std::uint32_t rgb, float a = 1.0f) { return Color::FromRgb(rgb, a); }

// Two sine waves of different length keep the ground from looking regular. Their amplitudes add up
// to 0.8, so the height stays between -3.4 and -1.8. Ground, ramp, spikes, bike and finish all
// read it, so a change here moves them together.
float TrackHeight(float x) { return -2.6f + 0.55f * std::sin(x * 0.28f) + 0.25f * std::sin(x * 0.9f + 1.3f); }

// Keeps the demo moving: wheels turn, the ramp texture scrolls, the bike bobs on its springs.
class DemoMotion : public platform::Component {
 public:
  // Filled in by BuildBike, as ramp is by BuildTrack. Update tests each reference before use, so
  // the component can exist before the objects do.
  Ref<GameObject> frontWheel, backWheel, body;
  Ref<platform::MeshRenderer> ramp;

 protected:
  void Update() override {
    float t = platform::Time::time();
    float dt = platform::Time::deltaTime();
    // Loops over pointers so that no Ref is copied. A negative turn about z rolls the wheels
    // towards +x, the way the bike faces; at 240 degrees a second a full turn takes 1.5 s.
    for (auto* wheel : {&frontWheel, &backWheel}) {
      if (*wheel) {
        (*wheel)->transform().Rotate({0.0f, 0.0f, -240.0f * dt});
      }
    }
    if (ramp) {
      // Computed from the clock instead of added up per frame, so it does not drift: the offset
      // grows by one whole texture every 2 s.
      ramp->material().mainTextureOffset = {t * 0.5f, 0.0f};
    }
    if (body) {
      // Only y is replaced, so the body's rest height has to be local y 0. The swing is 0.04
      // either way with a period of 2 pi / 9, about 0.7 s; the wheels are siblings of the body and
      // stay on the ground.
      glm::vec3 p = body->transform().localPosition();
      body->transform().SetLocalPosition({p.x, 0.04f * std::sin(t * 9.0f), p.z});
    }
  }
};

// Returns a closed outline: the ridge from left to right, then the lower right and lower left
// corners, so the edges run round in one direction. The corners stand straight below the ridge
// ends as long as width is a whole number, because the ridge is sampled every 2 units from -width.
std::vector<glm::vec2> HillOutline(float base, float amplitude, float frequency, float phase, float width) {
  std::vector<glm::vec2> points;
  // The extra 0.01 keeps the last ridge point at x = width even if adding up the steps rounds
  // slightly high.
  for (float x = -width; x <= width + 0.01f; x += 2.0f) {
    // The weights 0.6 and 0.4 add up to 1, so the ridge stays within amplitude of base. The second
    // wave runs 2.3 times as fast, which hides the repeat.
    float y = base + amplitude * (0.6f * std::sin(x * frequency + phase) +
                                  0.4f * std::sin(x * frequency * 2.3f + phase * 1.7f));
    points.push_back({x, y});
  }
  // Deep enough to pass behind the next nearer layer, no deeper: every hidden pixel costs.
  points.push_back({width, base - 7.0f});
  points.push_back({-width, base - 7.0f});
  return points;
}

void AddHills(platform::Engine& engine, float z, float base, float amplitude, float frequency, float phase, Color top,
              Color bottom) {
  auto hills = engine.CreateGameObject("Hills");
  hills->transform().SetPosition({0.0f, 0.0f, z});
  auto shapes = hills->AddComponent<platform::ShapeRenderer>();
  // The view widens with distance, so farther hills have to be wider: z = 14 gives a half-width of
  // 58, z = 60 gives 150.
  std::vector<glm::vec2> outline = HillOutline(base, amplitude, frequency, phase, 30.0f + z * 2.0f);
  // Colour by height alone (affine in y), so every row of a hill is one colour.
  float low = base - 7.0f;
  // The 7 in low has to match the depth of the bottom corners in HillOutline, or the bottom colour
  // no longer falls on the lower edge.
  float high = base + amplitude;
  std::vector<Color> colors;
  for (const glm::vec2& p : outline) {
    // 0 at the lower edge and 1 at the highest possible ridge. For the nearest hills (base -5,
    // amplitude 3) the span is -12 to -2, so a point at y = -5 gets 0.7: mostly the top colour.
    float t = (p.y - low) / (high - low);
    colors.push_back({bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                      bottom.b + (top.b - bottom.b) * t, 1.0f});
  }
  shapes->AddPolygon(outline, colors);
  // Below the orders set on the rest of the scene. The three hill layers share this value, so it
  // does not order them among themselves; they differ by z and are created from far to near.
  shapes->sortingOrder = -10;
}

// Paints a 64 x 64 tile with four rows of planks, each 16 pixels high, and a faint sine grain that
// is shifted from row to row.
platform::TexturePtr MakePlanks() {
  const int w = 64, h = 64;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A seam is the first pixel line of each row plus one upright joint per row. The shift of 23
      // staggers the joints: they fall at x = 0, 41, 18 and 59 in rows 0 to 3.
      bool seam = (y % 16) == 0 || ((x + (y / 16) * 23) % 64) == 0;
      // y / 16 is the row of bricks: a whole number on purpose.
      // NOLINTNEXTLINE(bugprone-integer-division)
      float grain = 0.08f * std::sin(static_cast<float>(x) * 0.7f + static_cast<float>(y / 16) * 2.0f);
      // Grain adds at most 0.08, so plain wood lies between 0.84 and 1.0 and seams are clearly
      // darker at 0.55. The red of a seam is 200 x 0.55 = 110.
      float shade = seam ? 0.55f : 0.92f + grain;
      // Four bytes per pixel, row after row: pixel (1, 2) starts at byte (2 x 64 + 1) x 4 = 516.
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      // The present shades stay below 255 already; the clamp keeps the cast to a byte valid if the
      // shade is made brighter.
      p[0] = static_cast<std::uint8_t>(std::clamp(0xC8 * shade, 0.0f, 255.0f));
      p[1] = static_cast<std::uint8_t>(std::clamp(0x8A * shade, 0.0f, 255.0f));
      p[2] = static_cast<std::uint8_t>(std::clamp(0x52 * shade, 0.0f, 255.0f));
      p[3] = 255;
    }
  }
  return platform::Texture::FromPixels(w, h, rgba, "planks");
}

platform::TexturePtr MakeCheckerFlag() {
  const int w = 96, h = 64;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A flag waving a little: the squares follow a sine along x.
      int wave = static_cast<int>(3.0f * std::sin(static_cast<float>(x) * 0.09f));
      // The parity of column plus row picks the colour. At x = 20 the wave is 2, so y = 10 falls
      // in row 0 and 1 + 0 is dark, while y = 14 falls in row 1 and 1 + 1 is light. At y = 0 the
      // wave can make the sum -2, but integer division rounds towards zero, so it stays in row 0.
      bool dark = (((x / 16) + ((y + wave) / 16)) & 1) != 0;
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = p[1] = p[2] = dark ? 0x1E : 0xF4;
      p[3] = 255;
    }
  }
  return platform::Texture::FromPixels(w, h, rgba, "finish flag");
}

// Draws the ground, the ramp and the spikes, and hands the ramp's renderer to motion so that its
// texture can scroll.
void BuildTrack(platform::Engine& engine, DemoMotion& motion) {
  auto ground = engine.CreateGameObject("Ground");
  auto shapes = ground->AddComponent<platform::ShapeRenderer>();
  std::vector<glm::vec2> surface;
  // Steps of 0.5 are exact in a float, so x reaches 30 without a tolerance and gives 121 points.
  for (float x = -30.0f; x <= 30.0f; x += 0.5f) {
    surface.push_back({x, TrackHeight(x)});
  }
  std::vector<glm::vec2> body = surface;
  // Lower right before lower left: the surface ends on the right, and the other order would make
  // the outline cross itself.
  body.push_back({30.0f, -14.0f});
  body.push_back({-30.0f, -14.0f});
  std::vector<Color> colors;
  for (const glm::vec2& p : body) {
    // The surface lies above -3.4 and the two added corners at -14, so the test separates them and
    // the earth darkens with depth. AddPolygon gets one colour per point, in the same order.
    colors.push_back(p.y > -9.0f ? Rgb(0x6B4A35) : Rgb(0x3A281F));
  }
  shapes->AddPolygon(body, colors);
  // The bright band on top of the ground, then its darker lip.
  std::vector<glm::vec2> band;
  for (const glm::vec2& p : surface) band.push_back(p + glm::vec2(0.0f, -0.12f));
  shapes->AddLine(band, 0.42f, Rgb(0x7BC043));
  std::vector<glm::vec2> lip;
  for (const glm::vec2& p : surface) lip.push_back(p + glm::vec2(0.0f, -0.36f));
  shapes->AddLine(lip, 0.08f, Rgb(0x4E7F2A));

  // A plank ramp with a scrolling texture.
  auto rampObject = engine.CreateGameObject("Ramp");
  float rampX = 2.0f;
  // Measured only at the ramp's left foot, about -2.30. The flat base sits 0.2 lower, at -2.50,
  // and the track stays above that for the whole 3.6 units, so no gap shows under the ramp. Moving
  // rampX means checking this again.
  float y0 = TrackHeight(rampX);
  auto ramp = rampObject->AddComponent<platform::MeshRenderer>();
  ramp->AddPolygon({{rampX, y0 - 0.2f}, {rampX + 3.6f, y0 - 0.2f}, {rampX + 3.6f, y0 + 1.5f}}, Color{});
  ramp->material().mainTexture = MakePlanks();
  ramp->material().mainTextureScale = {0.6f, 0.6f};
  ramp->AddLine({{rampX, y0 - 0.05f}, {rampX + 3.6f, y0 + 1.5f}}, 0.1f, Rgb(0x4A2E1C));
  ramp->sortingOrder = 1;
  motion.ramp = ramp;

  // Spikes: a hazard read by its shape as well as its colour.
  auto spikes = engine.CreateGameObject("Spikes");
  auto spikeShapes = spikes->AddComponent<platform::ShapeRenderer>();
  for (int i = 0; i < 5; ++i) {
    // Spikes stand 0.45 apart and are 0.44 wide, so they nearly touch. Each takes its own ground
    // height less 0.1, which buries its foot on the slope.
    float x = 7.2f + 0.45f * static_cast<float>(i);
    float y = TrackHeight(x) - 0.1f;
    spikeShapes->AddPolygon({{x - 0.22f, y}, {x + 0.22f, y}, {x, y + 0.75f}},
                            {Rgb(0x8C939E), Rgb(0x8C939E), Rgb(0xE6EAF0)});
  }
  spikeShapes->sortingOrder = 1;
}

// Places wheels, body and dust as children of one bike object, so moving that object moves the
// whole bike. Its height is read from the track at its middle only, and it stands level whatever
// the slope.
void BuildBike(platform::Engine& engine, DemoMotion& motion) {
  float x = -4.2f;
  auto bike = engine.CreateGameObject("Bike");
  bike->transform().SetPosition({x, TrackHeight(x) + 0.05f, 0.0f});
  const Color outline = Rgb(0x1B1E2B);
  auto makeWheel = [&](const char* name, glm::vec2 at) {
    // The wheel's shapes are drawn around its own origin, so the turn in DemoMotion spins it on
    // its axle. Its radius equals the 0.58 it is raised by, which puts the tyre's lowest point at
    // the bike's local y 0.
    auto wheel = engine.CreateGameObject(name, bike.Get());
    wheel->transform().SetLocalPosition({at.x, at.y, 0.0f});
    auto s = wheel->AddComponent<platform::ShapeRenderer>();
    // From the largest disc to the smallest, so that each leaves a ring of the one before it
    // visible.
    s->AddCircle({0, 0}, 0.58f, outline, 40);
    s->AddCircle({0, 0}, 0.46f, Rgb(0x2C3142), 40);
    s->AddCircle({0, 0}, 0.30f, Rgb(0xB7BDC9), Rgb(0x7D8494), 32);
    for (int spoke = 0; spoke < 3; ++spoke) {
      // 2.0944 radians is 120 degrees, which spreads three spokes evenly. Plain discs look the
      // same at any angle; the spokes make the turning visible.
      float a = static_cast<float>(spoke) * 2.0944f;
      s->AddLine({{0, 0}, {0.3f * std::cos(a), 0.3f * std::sin(a)}}, 0.06f, Rgb(0x4B5163));
    }
    s->AddCircle({0, 0}, 0.09f, Rgb(0xFFC93C), 16);
    s->sortingOrder = 5;
    return wheel;
  };
  // These centres are repeated as the ends of the frame line in the body, so a moved wheel needs
  // the frame moved with it.
  motion.backWheel = makeWheel("BackWheel", {-1.05f, 0.58f});
  motion.frontWheel = makeWheel("FrontWheel", {1.1f, 0.58f});

  // A separate child at the bike's own origin: its points use the same coordinates as the wheels,
  // yet it can bob without them.
  auto body = engine.CreateGameObject("Body", bike.Get());
  auto s = body->AddComponent<platform::ShapeRenderer>();
  // Frame and fork.
  s->AddLine({{-1.05f, 0.58f}, {-0.2f, 1.05f}, {0.75f, 1.25f}, {1.1f, 0.58f}}, 0.16f, outline);
  std::vector<glm::vec2> tank = {{-0.55f, 1.0f}, {0.55f, 1.0f},   {0.85f, 1.32f},
                                 {0.35f, 1.52f}, {-0.35f, 1.42f}, {-0.75f, 1.18f}};
  s->AddPolygon(tank, {Rgb(0xC7202F), Rgb(0xC7202F), Rgb(0xFF5A4E), Rgb(0xFF6B5A), Rgb(0xFF5A4E), Rgb(0xE03A3A)});
  s->AddLine(tank, 0.05f, outline, true);
  s->AddRoundedRect({-0.75f, 1.3f}, {0.7f, 0.14f}, 0.07f, Rgb(0x2C3142));           // seat
  s->AddLine({{0.7f, 1.35f}, {0.55f, 1.75f}, {0.3f, 1.8f}}, 0.08f, Rgb(0x9AA1AE));  // bars
  // Rider: legs, body, helmet.
  s->AddLine({{-0.55f, 1.32f}, {-0.05f, 1.0f}, {0.1f, 0.72f}}, 0.2f, Rgb(0x24324F));
  s->AddLine({{-0.55f, 1.4f}, {-0.2f, 2.05f}}, 0.34f, Rgb(0x2E6FD8));
  s->AddLine({{-0.15f, 1.95f}, {0.3f, 1.8f}}, 0.14f, Rgb(0x2E6FD8));
  s->AddCircle({-0.05f, 2.35f}, 0.27f, Rgb(0xFFD23F), 28);
  s->AddPolygon({{0.02f, 2.3f}, {0.26f, 2.28f}, {0.2f, 2.46f}, {0.0f, 2.45f}}, Rgb(0x23273A));  // visor
  // One above the wheels at 5, so frame and rider cover them; the dust at 4 goes behind both.
  s->sortingOrder = 6;
  motion.body = body;

  auto dust = engine.CreateGameObject("Dust", bike.Get());
  // Low down and 0.45 behind the back wheel's centre, where a tyre would throw it up.
  dust->transform().SetLocalPosition({-1.5f, 0.15f, 0.0f});
  auto effect = dust->AddComponent<platform::ParticleEffect>(platform::ParticleKind::Dust);
  effect->sortingOrder = 4;
}

void BuildFinish(platform::Engine& engine) {
  float x = 10.8f;
  auto finish = engine.CreateGameObject("Finish");
  // The parent stands on the track, so the heights of the pole, flag, label and confetti below are
  // measured from the ground.
  finish->transform().SetPosition({x, TrackHeight(x), 0.0f});
  auto pole = finish->AddComponent<platform::ShapeRenderer>();
  pole->AddLine({{0, 0}, {0, 3.4f}}, 0.14f, Rgb(0xE9ECF2));
  pole->AddCircle({0, 3.45f}, 0.12f, Rgb(0xFFC93C), 16);
  pole->sortingOrder = 2;

  auto flag = engine.CreateGameObject("Flag", finish.Get());
  flag->transform().SetLocalPosition({0.85f, 2.85f, 0.0f});
  auto sprite = flag->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = MakeCheckerFlag();
  // Close to the 96 to 64 proportion of the texture, so the checks stay nearly square.
  sprite->size = {1.6f, 1.05f};
  sprite->sortingOrder = 3;

  auto label = engine.CreateGameObject("FinishLabel", finish.Get());
  label->transform().SetLocalPosition({0.6f, 4.3f, 0.0f});
  auto text = label->AddComponent<platform::TextMesh>();
  text->text = "FINISH";
  text->characterSize = 0.7f;
  text->color = Rgb(0xFFF4D6);
  text->sortingOrder = 3;

  auto confetti = engine.CreateGameObject("Confetti", finish.Get());
  confetti->transform().SetLocalPosition({0.4f, 3.3f, 0.0f});
  auto burst = confetti->AddComponent<platform::ParticleEffect>(platform::ParticleKind::Confetti);
  burst->sortingOrder = 8;
}

void BuildControls(platform::Engine& engine) {
  // The on-screen controls, seen by the orthographic camera as in a race.
  struct Control {
    const char* name;
    glm::vec2 at;
    float arrowAngle;
  };
  // Angles are in degrees, counterclockwise from +x: 0 points right, 90 up, 180 left and 270 down.
  const Control controls[] = {{"LeftLean", {-7.6f, -3.6f}, 180.0f},
                              {"RightLean", {-5.6f, -3.6f}, 0.0f},
                              {"BackwardInput", {5.6f, -3.6f}, 270.0f},
                              {"ForwardInput", {7.6f, -3.6f}, 90.0f}};
  for (const Control& c : controls) {
    auto object = engine.CreateGameObject(c.name);
    object->SetLayer(kControlsLayer);
    object->transform().SetPosition({c.at.x, c.at.y, 0.0f});
    object->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    auto s = object->AddComponent<platform::ShapeRenderer>();
    // The shadow goes in first, slightly larger and lower than the button face, so only its rim
    // shows.
    s->AddCircle({0, -0.06f}, 0.95f, Rgb(0x000000, 0.25f), 40);
    s->AddCircle({0, 0}, 0.9f, Rgb(0xFFFFFF, 0.55f), Rgb(0xFFFFFF, 0.3f), 40);
    s->AddLine(platform::ShapeTessellator::CircleOutline({0, 0}, 0.9f, 40), 0.06f, Rgb(0xFFFFFF, 0.8f), true);
    float a = glm::radians(c.arrowAngle);
    glm::vec2 dir{std::cos(a), std::sin(a)};
    // The direction turned by 90 degrees. For an angle of 90, dir is (0, 1) and side is (-1, 0),
    // so the tip lies at (0, 0.45) and the back corners at (-0.38, -0.3) and (0.38, -0.3).
    glm::vec2 side{-dir.y, dir.x};
    s->AddPolygon({dir * 0.45f, -dir * 0.3f + side * 0.38f, -dir * 0.3f - side * 0.38f}, Rgb(0x1B1E2B, 0.8f));
  }
}

void BuildUi(platform::Engine& engine) {
  auto cameraObject = engine.CreateGameObject("UICamera");
  cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto camera = cameraObject->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;
  camera->depth = 1.0f;
  // Clearing depth alone keeps the picture the main camera has drawn, so the UI lies over the
  // scene; a sky clear here would paint it out.
  camera->clearFlags = platform::CameraClearFlags::Depth;
  camera->cullingMask = platform::LayerBit(kUiLayer) | platform::LayerBit(kControlsLayer);

  auto canvasObject = UiKit::Object("Canvas", nullptr);
  auto canvas = canvasObject->AddComponent<platform::Canvas>();
  canvas->renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  GameObject* root = canvasObject.Get();

  // Coin counter, top left.
  auto coins =
      UiKit::Panel("CoinPanel", root, {.anchor = ui::kTopLeft, .offset = {28.0f, -26.0f}, .size = {250.0f, 76.0f}},
                   {.top = ui::Hex(0x1F2438, 0.82f), .cornerRadius = 26.0f, .shadow = ui::Hex(0x000000, 0.3f)});
  // The corner radius is half the size, which turns the square panel into a round coin.
  UiKit::Panel("Coin", &coins->gameObject(), {.anchor = ui::kLeft, .offset = {19.0f, 0.0f}, .size = {50.0f, 50.0f}},
               {.top = ui::Hex(0xFFD54A),
                .bottom = ui::Hex(0xE89A1C),
                .cornerRadius = 25.0f,
                .outlineWidth = 4.0f,
                .outlineColor = ui::Hex(0xA0600F)});
  UiKit::Label("CoinText", &coins->gameObject(), "12,450",
               {.anchor = ui::kLeft, .offset = {87.0f, 0.0f}, .size = {150.0f, 60.0f}},
               {.fontSize = 38.0f, .color = ui::Hex(0xFFF4D6), .alignment = platform::TextAnchor::MiddleLeft});

  // Title and level name.
  UiKit::Label("Title", root, "ZARNIC BIKE", {.anchor = ui::kTop, .offset = {0.0f, -25.0f}, .size = {700.0f, 90.0f}},
               {.fontSize = 64.0f, .shadow = ui::Hex(0x3A1030, 0.55f), .shadowOffset = {3.0f, -4.0f}});
  UiKit::Label("LevelName", root, "Level 3  -  Sunset Ridge",
               {.anchor = ui::kTop, .offset = {0.0f, -106.0f}, .size = {700.0f, 44.0f}},
               {.fontSize = 30.0f, .color = ui::Hex(0xFFE7C2), .shadow = ui::Hex(0x3A1030, 0.5f)});

  // A card with wrapped text, faded by its alpha group.
  auto card =
      UiKit::Panel("HintCard", root, {.anchor = ui::kTopRight, .offset = {-28.0f, -26.0f}, .size = {330.0f, 150.0f}},
                   {.top = ui::Hex(0xFFF8EC),
                    .bottom = ui::Hex(0xF1E2C8),
                    .cornerRadius = 20.0f,
                    .shadow = ui::Hex(0x000000, 0.3f)});
  card->gameObject().AddComponent<platform::CanvasGroup>()->alpha = 0.94f;
  UiKit::Label("HintText", &card->gameObject(), "Lean back on the ramp and land on both wheels for a clean jump.",
               {.size = {290.0f, 120.0f}},
               {.fontSize = 24.0f, .color = ui::kInk, .fontStyle = platform::FontStyle::Normal});

  // Fixed-size captions and corners, where the kit's own buttons scale them with their height.
  constexpr ui::ButtonLook kPlayLook{.top = ui::Hex(0x5BD36B),
                                     .bottom = ui::Hex(0x2E9B45),
                                     .edge = ui::Hex(0x1B1E2B),
                                     .cornerRadius = 22.0f,
                                     .fontSize = 40.0f,
                                     .captionShadow = ui::Hex(0x000000, 0.4f)};
  // Takes everything but the gradient from kPlayLook, so the two buttons keep the same edge,
  // corners and caption when that one is changed.
  constexpr ui::ButtonLook kLockedLook{.top = ui::Hex(0x9AA3B5),
                                       .bottom = ui::Hex(0x6B7385),
                                       .edge = kPlayLook.edge,
                                       .cornerRadius = kPlayLook.cornerRadius,
                                       .fontSize = kPlayLook.fontSize,
                                       .captionShadow = kPlayLook.captionShadow};
  UiKit::MakeButton("PlayBtn", root, "PLAY", {.anchor = ui::kBottom, .offset = {0.0f, 74.0f}, .size = {260.0f, 92.0f}},
                    kPlayLook, nullptr);
  UiKit::MakeButton("LockedBtn", root, "LOCKED",
                    {.anchor = ui::kBottom, .offset = {0.0f, 2.0f}, .size = {200.0f, 60.0f}}, kLockedLook, nullptr)
      ->interactable = false;
}

}  // namespace

void BuildRenderDemo(platform::Engine& engine) {
  platform::RenderSettings::SetSkybox(platform::SkyLook::Sunset);

  auto cameraObject = engine.CreateGameObject("MainCamera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({1.5f, 2.2f, -16.0f});
  auto camera = cameraObject->AddComponent<platform::Camera>();
  camera->fieldOfView = 50.0f;
  // The exact complement of the UI camera's mask, so no object is drawn by both cameras.
  camera->cullingMask = ~(platform::LayerBit(kUiLayer) | platform::LayerBit(kControlsLayer));
  camera->clearFlags = platform::CameraClearFlags::Sky;

  AddHills(engine, 60.0f, -6.0f, 9.0f, 0.05f, 0.4f, Rgb(0xC98A9C), Rgb(0xE2A88A));
  AddHills(engine, 32.0f, -6.5f, 5.5f, 0.09f, 2.1f, Rgb(0x8A5A7E), Rgb(0xB77A7A));
  AddHills(engine, 14.0f, -5.0f, 3.0f, 0.16f, 4.0f, Rgb(0x5B3D63), Rgb(0x7A4E5E));

  auto motionObject = engine.CreateGameObject("DemoMotion");
  // Has to exist before the track and the bike, since their builders write into it.
  auto motion = motionObject->AddComponent<DemoMotion>();
  BuildTrack(engine, *motion);
  BuildBike(engine, *motion);
  BuildFinish(engine);

  // A child of the camera, so the leaves follow the view. At 18 units ahead a 50 degree view
  // reaches 18 x tan(25), about 8.4 units up, so a source 12 units up lies above the picture and
  // the leaves fall into it.
  auto leaves = engine.CreateGameObject("Leaves", cameraObject.Get());
  leaves->transform().SetLocalPosition({0.0f, 12.0f, 18.0f});
  leaves->AddComponent<platform::ParticleEffect>(platform::ParticleKind::Leaves)->sortingOrder = 20;

  BuildControls(engine);
  BuildUi(engine);
  platform::Log::Info("render demo built");
}

}  // namespace game
