/*
 * Builds the scenery behind a level from coloured triangles: three hill ranges, a volcano on
 * volcanic ground, and clouds in the skies that have them. Build takes colours from the ground
 * style and the sky, samples a ridge function along the track for each range, and cuts the result
 * into pieces, each an object with its own renderer. The strip, triangle and blob helpers only
 * append to a list, which is handed over once a piece is complete. One seeded random sequence runs
 * through ranges, volcano and clouds in that order, so an extra draw early on shifts the draws
 * after it.
 */
#include "content/art/BackdropArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtRandom.h"
#include "content/art/Palette.h"
#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SkyPainter.h"
#include "scenery/Clouds.h"

namespace game {
namespace {

using platform::Color;
using platform::ShapeVertex;

struct Layer {
  float z;          // depth behind the track
  float step;       // ridge sampling
  float rise;       // typical ridge height above the baseline
  float roughness;  // 0 smooth hills ... 1 jagged peaks
  Color ridge, foot;
  int sortingOrder;
  float follow;     // how much of the track's height the range follows
  float footDepth;  // how far below the baseline the range reaches
};

// Forest ground gets round trees on the nearest range and pine ground gets pointed ones; with
// neither flag the range stays bare.
struct Hues {
  Color nearHue, midHue, farHue;
  float farRoughness;
  bool isForest, isPine, hasDunes;
};

Hues HuesOf(GroundStyle style) {
  switch (style) {
    case GroundStyle::grass: return {Rgb(0x4E9A47), Rgb(0x5E9C74), Rgb(0x6D8FB8), 0.35f, true, false, false};
    case GroundStyle::dirt: return {Rgb(0x9C7048), Rgb(0x9A7F68), Rgb(0x8E86A8), 0.5f, false, false, false};
    case GroundStyle::sand: return {Rgb(0xE3AF66), Rgb(0xD99E62), Rgb(0xC98E6E), 0.1f, false, false, true};
    case GroundStyle::snow: return {Rgb(0x8CA6C4), Rgb(0xA6BCD6), Rgb(0xB8CAE0), 0.9f, false, true, false};
    case GroundStyle::rock: return {Rgb(0x4F5A6E), Rgb(0x6A7488), Rgb(0x8791AA), 0.8f, false, true, false};
    case GroundStyle::autumn: return {Rgb(0xC1602C), Rgb(0xB4783E), Rgb(0x8B8FAE), 0.4f, true, false, false};
    case GroundStyle::volcanic: return {Rgb(0x3B2A34), Rgb(0x4A3040), Rgb(0x5A3A50), 0.7f, false, false, false};
    case GroundStyle::salt: return {Rgb(0xD8CFC8), Rgb(0xC9C2C8), Rgb(0xB9BCD0), 0.15f, false, false, true};
    case GroundStyle::dock: return {Rgb(0x3E6E8E), Rgb(0x5A86A6), Rgb(0x86A6C4), 0.2f, false, false, false};
    case GroundStyle::mine: return {Rgb(0x4A4036), Rgb(0x5E5448), Rgb(0x786C60), 0.85f, false, true, false};
  }
  return HuesOf(GroundStyle::grass);
}

// The terrain's height smoothed over a wide window: where the hills stand.
float Baseline(const TerrainProfile& terrain, float x) {
  // Nine samples 15 apart reach from x - 60 to x + 60, so a single jump or dip in the track hardly
  // moves the hills.
  constexpr int kTaps = 9;
  float sum = 0.0f;
  for (int i = 0; i < kTaps; ++i) sum += terrain.HeightAt(x + (static_cast<float>(i) - 4.0f) * 15.0f);
  return sum / kTaps;
}

// Two triangles fill the area between the ridge from a to b and its foot, shading from top to
// foot. The bottoms are separate so that the lower edge can slope with the ground.
void AddStrip(std::vector<ShapeVertex>& out, glm::vec2 a, glm::vec2 b, float bottomA, float bottomB, Color top,
              Color foot) {
  const ShapeVertex v[6] = {{{a, 0}, top, {}},
                            {{b, 0}, top, {}},
                            {{b.x, bottomB, 0}, foot, {}},
                            {{a, 0}, top, {}},
                            {{b.x, bottomB, 0}, foot, {}},
                            {{a.x, bottomA, 0}, foot, {}}};
  out.insert(out.end(), v, v + 6);
}

void AddTriangle(std::vector<ShapeVertex>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
  out.push_back({{a, 0}, color, {}});
  out.push_back({{b, 0}, color, {}});
  out.push_back({{c, 0}, color, {}});
}

// A fan of triangles around the centre. Each side costs three vertices, so a blob of 16 sides adds
// 48.
void AddBlob(std::vector<ShapeVertex>& out, glm::vec2 centre, glm::vec2 radius, Color color, int sides = 10) {
  for (int k = 0; k < sides; ++k) {
    const float a0 = 6.2831853f * static_cast<float>(k) / static_cast<float>(sides);
    const float a1 = 6.2831853f * static_cast<float>(k + 1) / static_cast<float>(sides);
    AddTriangle(out, centre, centre + glm::vec2(std::cos(a0), std::sin(a0)) * radius,
                centre + glm::vec2(std::cos(a1), std::sin(a1)) * radius, color);
  }
}

platform::Ref<platform::ShapeRenderer> Piece(platform::GameObject& parent, const std::string& name, float z,
                                             int sortingOrder) {
  auto object = parent.engine().CreateGameObject(name, &parent);
  object->transform().SetLocalPosition({0.0f, 0.0f, z});
  auto renderer = object->AddComponent<platform::ShapeRenderer>();
  renderer->sortingOrder = sortingOrder;
  return renderer;
}

}  // namespace

void BackdropArt::Build(platform::GameObject& parent, const LevelDefinition& level, platform::SkyLook sky,
                        std::uint32_t seed) {
  const platform::SkyPainter::Palette skyColours = platform::SkyPainter::PaletteOf(sky);
  const Color horizon = skyColours.horizon;
  const Hues hues = HuesOf(level.ground);
  // Dusk counts as night here. The nearest ridge is darkened most, by 0.35 * 1.2 = 0.42.
  const bool isNight = sky == platform::SkyLook::Night || sky == platform::SkyLook::Dusk;
  const float dark = isNight ? 0.35f : 0.0f;
  const TerrainProfile& terrain = level.terrain;
  ArtRandom random(seed * 7919u + 17u);

  // Each range reaches only a little below where the nearer range (or the track) hides it from
  // every camera of the race: the software renderer pays for every pixel drawn, hidden or not.
  const Layer layers[] = {
      {150.0f, 7.0f, 46.0f, hues.farRoughness, Shade(Mix(hues.farHue, horizon, 0.55f), dark),
       Mix(hues.farHue, horizon, 0.85f), -300, 0.3f, 45.0f},
      {65.0f, 4.0f, 17.0f, hues.farRoughness * 0.5f, Shade(Mix(hues.midHue, horizon, 0.35f), dark),
       Mix(hues.midHue, horizon, 0.7f), -200, 0.5f, 25.0f},
      {24.0f, 2.5f, 6.0f, 0.1f, Shade(Mix(hues.nearHue, horizon, 0.12f), dark * 1.2f),
       Shade(Mix(hues.nearHue, horizon, 0.4f), dark), -100, 0.8f, 14.0f},
  };

  int layerIndex = 0;
  for (const Layer& layer : layers) {
    const float distance = layer.z + 14.0f;
    // Ranges run on past both ends of the terrain, further the deeper they lie: 225 for the far
    // one (distance 164), 118.75 for the middle one and 67.5 for the near one.
    const float margin = distance * 1.25f + 20.0f;
    const float x0 = terrain.firstX() - margin;
    const float x1 = terrain.lastX() + margin;
    const float phase1 = random.Range(0.0f, 6.28f);
    const float phase2 = random.Range(0.0f, 6.28f);
    const float phase3 = random.Range(0.0f, 6.28f);
    // Higher ranges get longer waves: with a rise of 46 the main wave repeats after about 686,
    // with a rise of 6 after about 133.
    const float wave = 1.0f / (layer.rise * 2.2f + 8.0f);
    const auto ridgeAt = [&](float x) {
      const float smooth = 0.55f * std::sin(x * wave + phase1) + 0.3f * std::sin(x * wave * 2.7f + phase2);
      // One minus the absolute sine gives sharp tips with rounded valleys between them, which is
      // what makes rough ranges look like mountains.
      const float peaks = 1.0f - std::abs(std::sin(x * wave * 1.9f + phase3));
      // Roughness blends the two forms. The smooth part stays within -0.85 and 0.85, the peaks
      // within -0.5 and 0.9, so the ridge line below adds between about 0.17 and 0.96 of the rise.
      const float shape = smooth * (1.0f - layer.roughness) + (peaks * 1.4f - 0.5f) * layer.roughness;
      // The nearer ranges lean on the track's own height; the far ones only follow it loosely.
      return Baseline(terrain, x) * layer.follow + layer.rise * (0.55f + 0.45f * shape) - distance * 0.06f;
    };
    const auto footAt = [&](float x) { return Baseline(terrain, x) * layer.follow - layer.footDepth; };

    // Pieces a fraction of the view wide, so cameras skip the ones off screen.
    const float pieceWidth = std::max(40.0f, distance * 1.5f);
    // Neighbouring pieces share their edge, and the ridge height depends on x alone, so they meet
    // without a gap.
    int pieceIndex = 0;
    for (float px = x0; px < x1; px += pieceWidth, ++pieceIndex) {
      const float pxEnd = std::min(px + pieceWidth, x1);
      std::vector<ShapeVertex> tris;
      std::vector<ShapeVertex> extra;
      // Sampling starts afresh in each piece and the last strip is cut to fit: a full far piece is
      // 246 wide, which makes 35 strips of 7 and one of 1. The small margin keeps rounding from
      // adding a sliver.
      for (float x = px; x < pxEnd - 1e-3f; x += layer.step) {
        const float xb = std::min(x + layer.step, pxEnd);
        const glm::vec2 a(x, ridgeAt(x));
        const glm::vec2 b(xb, ridgeAt(xb));
        AddStrip(tris, a, b, footAt(a.x), footAt(b.x), layer.ridge, layer.foot);
        if (layerIndex == 0 && hues.farRoughness > 0.6f) {
          // Snow caps on the high peaks.
          const float cap = Baseline(terrain, x) * 0.3f + layer.rise * 0.92f - distance * 0.06f;
          // The cap line repeats the far range's follow of 0.3 and the ridge's distance term, so
          // these must change together. Snow then lies where the ridge uses more than 0.92 of its
          // rise, and both ends of the strip must clear the line.
          if (a.y > cap && b.y > cap) {
            const float capFoot = std::min(a.y, b.y) - 3.0f;
            AddStrip(extra, a, b, capFoot, capFoot, Mix(Rgb(0xFFFFFF), horizon, 0.25f),
                     Mix(layer.ridge, Rgb(0xFFFFFF), 0.4f));
          }
        }
        if (layerIndex == 2 && (hues.isForest || hues.isPine) && random.Next() < 0.55f) {
          const glm::vec2 at(random.Range(a.x, b.x), 0.0f);
          // Trees stand slightly sunk, because the drawn ridge is straight between samples and can
          // lie below the true curve.
          const glm::vec2 foot(at.x, ridgeAt(at.x) - 0.4f);
          const float h = random.Range(2.0f, 3.6f);
          const Color tree = level.ground == GroundStyle::snow ? Mix(Rgb(0x2F5A4A), horizon, 0.35f)
                                                               : Shade(layer.ridge, 0.12f + random.Range(0.0f, 0.1f));
          if (hues.isPine) {
            AddTriangle(extra, foot + glm::vec2(-0.9f, 0.0f), foot + glm::vec2(0.9f, 0.0f), foot + glm::vec2(0, h),
                        tree);
          } else {
            AddBlob(extra, foot + glm::vec2(0.0f, h * 0.5f), {h * 0.42f, h * 0.5f}, tree, 9);
          }
        }
      }
      auto renderer = Piece(parent, "Backdrop" + std::to_string(layerIndex) + "_" + std::to_string(pieceIndex), layer.z,
                            layer.sortingOrder);
      renderer->AddTriangles(tris);
      if (!extra.empty()) renderer->AddTriangles(extra);
    }
    ++layerIndex;
  }

  // A volcano on the far range, glowing at the crater.
  if (level.ground == GroundStyle::volcanic) {
    // Depth 120 and order -250 put the cone between the far range (150, -300) and the middle one
    // (65, -200).
    auto volcano = Piece(parent, "Volcano", 120.0f, -250);
    const float cx = level.finishX * 0.55f;
    const float base = Baseline(terrain, cx) * 0.3f - 40.0f;
    const float top = base + 85.0f;
    volcano->AddPolygon(
        {{cx - 90.0f, base}, {cx + 90.0f, base}, {cx + 14.0f, top}, {cx - 14.0f, top}},
        {Mix(Rgb(0x3A2433), horizon, 0.5f), Mix(Rgb(0x3A2433), horizon, 0.5f), Rgb(0x2A1822), Rgb(0x2A1822)});
    volcano->AddPolygon({{cx - 14.0f, top}, {cx + 14.0f, top}, {cx + 10.0f, top - 3.0f}, {cx - 10.0f, top - 3.0f}},
                        Rgb(0xFF7A1A));
    volcano->AddCircle({cx, top + 4.0f}, 22.0f, Rgb(0xFF5A1A, 0.35f), Rgb(0xFF5A1A, 0.0f), 24);
    for (int i = 0; i < 4; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      // Lava starts inside the crater's half width of 14 and runs outward on alternating sides. At
      // worst it ends 24 from the middle after falling to 18 below the top, where the cone is
      // still about 30 wide to each side, so it stays on the slope.
      const float x = cx + side * random.Range(3.0f, 10.0f);
      volcano->AddLine({{x, top - 2.0f}, {x + side * random.Range(6.0f, 14.0f), top - random.Range(18.0f, 35.0f)}},
                       random.Range(1.0f, 2.0f), Rgb(0xE8481A, 0.85f));
    }
  }

  // Clouds where the sky has daylight.
  const bool hasClouds = sky == platform::SkyLook::Day || sky == platform::SkyLook::Dawn ||
                         sky == platform::SkyLook::Overcast || sky == platform::SkyLook::Autumn ||
                         sky == platform::SkyLook::Winter || sky == platform::SkyLook::Sunset;
  if (hasClouds) {
    // Opaque, so the renderer takes its fast path; a few objects, each holding a stretch of sky.
    const Color cloud = Mix(Rgb(0xFFFFFF), horizon, sky == platform::SkyLook::Sunset ? 0.45f : 0.15f);
    const Color shade = Mix(cloud, horizon, 0.25f);
    const float z = 200.0f;
    const float margin = (z + 14.0f) * 1.2f;
    const float groupWidth = 250.0f;
    int index = 0;
    for (float from = terrain.firstX() - margin; from < terrain.lastX() + margin; from += groupWidth) {
      std::vector<ShapeVertex> tris;
      // Gaps of 60 to 110 put two to five clouds in a group 250 wide.
      for (float x = from + random.Range(0.0f, 40.0f); x < from + groupWidth; x += random.Range(60.0f, 110.0f)) {
        const glm::vec2 centre(x, Baseline(terrain, x) * 0.3f + random.Range(60.0f, 110.0f));
        const float size = random.Range(9.0f, 16.0f);
        AddBlob(tris, centre + glm::vec2(0, -size * 0.1f), {size * 1.9f, size * 0.45f}, shade, 16);
        // Four to six puffs, so the division by puffs - 1 below cannot be by zero.
        const int puffs = 4 + static_cast<int>(random.Next() * 3.0f);
        for (int p = 0; p < puffs; ++p) {
          const float t = static_cast<float>(p) / static_cast<float>(puffs - 1) - 0.5f;
          // Puffs shrink towards the ends: with size 10 and four puffs they sit at about -16,
          // -5.3, 5.3 and 16, with radii near 6.4, 8.8, 8.8 and 6.4 before the random factor.
          const float r = size * (0.55f + 0.45f * (1.0f - std::abs(t) * 1.6f)) * random.Range(0.8f, 1.1f);
          AddBlob(tris, centre + glm::vec2(t * size * 3.2f, r * 0.35f), {r, r * 0.8f}, cloud, 14);
        }
      }
      if (tris.empty()) continue;
      auto clouds = Piece(parent, "Clouds" + std::to_string(index++), z, -350);
      clouds->AddTriangles(tris);
      // A slow drift with the wind over the first half minute of the race, then they rest.
      auto drift = clouds->gameObject().AddComponent<Clouds>();
      drift->xOffSet = random.Range(18.0f, 40.0f);
      drift->speedOfMovement = 0.05f;
    }
  }
}

}  // namespace game
