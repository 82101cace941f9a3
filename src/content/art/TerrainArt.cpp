/*
 * Turns a terrain's surface line into coloured triangles, one child object and renderer per
 * stretch of kChunkWidth. For each chunk, Slice cuts out the surface points, every edge between
 * them becomes stacked quads for band, upper body and deep body, and surface details and buried
 * stones are gathered in a second list. The ground list is handed to the renderer first, the
 * details next and the rim line last, so that each lies over the one before. A single random
 * sequence runs through all chunks from left to right, so an extra draw in one changes the details
 * of those after it.
 */
#include "content/art/TerrainArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtRandom.h"
#include "content/art/Palette.h"
#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"

namespace game {
namespace {

using platform::Color;
using platform::ShapeVertex;

// Must stay larger than kBandDepth, because the upper body quad runs from the band's lower edge
// down to this depth.
constexpr float kGradientDepth = 7.0f;  // the body shades from bodyTop to bodyBottom over this
constexpr float kDeepBelow = 70.0f;     // the body reaches this far under the lowest ground

// Makes the two triangles a-b-c and a-c-d, with one colour per corner so that shades blend across
// the quad. Texture coordinates stay at zero.
void Quad(std::vector<ShapeVertex>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Color ca, Color cb,
          Color cc, Color cd) {
  // a-b along the top, d-c along the bottom.
  out.push_back({{a, 0.0f}, ca, {}});
  out.push_back({{b, 0.0f}, cb, {}});
  out.push_back({{c, 0.0f}, cc, {}});
  out.push_back({{a, 0.0f}, ca, {}});
  out.push_back({{c, 0.0f}, cc, {}});
  out.push_back({{d, 0.0f}, cd, {}});
}

void Triangle(std::vector<ShapeVertex>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
  out.push_back({{a, 0.0f}, color, {}});
  out.push_back({{b, 0.0f}, color, {}});
  out.push_back({{c, 0.0f}, color, {}});
}

// The surface points between x0 and x1, with the ends cut exactly at x0 and x1.
std::vector<glm::vec2> Slice(const TerrainProfile& terrain, float x0, float x1) {
  std::vector<glm::vec2> slice;
  // Both ends come from HeightAt, so neighbouring chunks get the same height at their shared cut
  // and no crack opens between them.
  slice.emplace_back(x0, terrain.HeightAt(x0));
  for (const glm::vec2& p : terrain.points()) {
    // The small margin drops terrain points that lie on a cut, which would otherwise repeat an end
    // point and give an edge of no width. With cuts at 32 and 64, points at 30, 40 and 64 yield
    // 32, 40, 64. The points must come in rising x.
    if (p.x > x0 + 1e-4f && p.x < x1 - 1e-4f) slice.push_back(p);
  }
  slice.emplace_back(x1, terrain.HeightAt(x1));
  return slice;
}

}  // namespace

// The colours are listed by position, so they must follow the order of the fields in Palette:
// band, body, deep, rim, detail, detailDark. Reordering the fields would silently swap colours.
TerrainArt::Palette TerrainArt::PaletteOf(GroundStyle style) {
  switch (style) {
    case GroundStyle::grass:
      return {Rgb(0x7CCB45), Rgb(0x4F9A2C), Rgb(0x8A5B36), Rgb(0x5E3B22),
              Rgb(0x3A2416), Rgb(0x2F5E1C), Rgb(0x9BE05A), Rgb(0x6E4A2E)};
    case GroundStyle::dirt:
      return {Rgb(0xD69A58), Rgb(0xAE7440), Rgb(0x93603A), Rgb(0x6A4328),
              Rgb(0x40281A), Rgb(0x6B4220), Rgb(0xE6B47A), Rgb(0x5B3A24)};
    case GroundStyle::sand:
      return {Rgb(0xF6DC98), Rgb(0xE2B868), Rgb(0xD8A65C), Rgb(0xB27C3E),
              Rgb(0x7A5128), Rgb(0xB3873F), Rgb(0xFFEBB5), Rgb(0xA8773C)};
    case GroundStyle::snow:
      return {Rgb(0xFBFDFF), Rgb(0xD5E4F2), Rgb(0x8FA6BE), Rgb(0x5F758E),
              Rgb(0x37465A), Rgb(0x9FB6CC), Rgb(0xFFFFFF), Rgb(0x50637A)};
    case GroundStyle::rock:
      return {Rgb(0xA9AEB6), Rgb(0x80858E), Rgb(0x6E6A66), Rgb(0x4A4744),
              Rgb(0x2C2A28), Rgb(0x3A3C42), Rgb(0xD0D4DA), Rgb(0x3A3835)};
    case GroundStyle::autumn:
      return {Rgb(0xE08A2E), Rgb(0xB8602A), Rgb(0x7E4E2E), Rgb(0x573420),
              Rgb(0x341F14), Rgb(0x7A3A16), Rgb(0xF2B04A), Rgb(0x9C3E1E)};
    case GroundStyle::volcanic:
      return {Rgb(0x6E4C48), Rgb(0x4A3334), Rgb(0x2E2426), Rgb(0x1C1517),
              Rgb(0x100C0D), Rgb(0xE8602A), Rgb(0xFF7A1A), Rgb(0xC2300E)};
    case GroundStyle::salt:  // a white crust over pink-grey mud
      return {Rgb(0xFBFAF6), Rgb(0xE6E2DA), Rgb(0xC9BCB6), Rgb(0x9C8C88),
              Rgb(0x5E524F), Rgb(0xB7ADA6), Rgb(0xFFFFFF), Rgb(0xA89C96)};
    case GroundStyle::dock:  // tarred planks over wet stone
      return {Rgb(0xB07A48), Rgb(0x7E5230), Rgb(0x4E5560), Rgb(0x343A44),
              Rgb(0x1E2228), Rgb(0x3E2A1A), Rgb(0xD49A5E), Rgb(0x2A2E36)};
    case GroundStyle::mine:  // coal seams in dark rock
      return {Rgb(0x8A7A68), Rgb(0x5E5246), Rgb(0x3E3630), Rgb(0x27221E),
              Rgb(0x141110), Rgb(0x2E2824), Rgb(0xC9A46A), Rgb(0x1A1614)};
  }
  // Reached only by a value outside the listed styles, which then gets the grass colours.
  return PaletteOf(GroundStyle::grass);
}

void TerrainArt::Build(platform::GameObject& parent, const TerrainProfile& terrain, GroundStyle style,
                       std::uint32_t seed, int sortingOrder) {
  if (terrain.points().size() < 2) return;
  const Palette p = PaletteOf(style);
  // One flat floor serves all chunks, measured from the lowest ground of the whole terrain, so the
  // undersides line up.
  const float bottom = terrain.MinHeight(terrain.firstX(), terrain.lastX()) - kDeepBelow;
  ArtRandom random(seed);
  int chunkIndex = 0;
  // The last chunk is cut short at the terrain's end: 0 to 100 gives 32, 32, 32 and 4. The
  // tolerance stops rounding from adding a sliver after it.
  for (float x0 = terrain.firstX(); x0 < terrain.lastX() - 1e-3f; x0 += kChunkWidth, ++chunkIndex) {
    const float x1 = std::min(x0 + kChunkWidth, terrain.lastX());
    const std::vector<glm::vec2> line = Slice(terrain, x0, x1);

    std::vector<ShapeVertex> ground;
    std::vector<ShapeVertex> details;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const glm::vec2 a = line[i];
      const glm::vec2 b = line[i + 1];
      const glm::vec2 band(0.0f, kBandDepth);
      const glm::vec2 gradient(0.0f, kGradientDepth);
      // Depths are measured straight down, not at right angles to the slope, so neighbouring edges
      // share their lower corners and the layers neither gap nor overlap at bends.
      Quad(ground, a - band, b - band, b - gradient, a - gradient, p.bodyTop, p.bodyTop, p.bodyBottom, p.bodyBottom);
      Quad(ground, a - gradient, b - gradient, glm::vec2(b.x, bottom), glm::vec2(a.x, bottom), p.bodyBottom,
           p.bodyBottom, p.deep, p.deep);
      Quad(ground, a, b, b - band, a - band, p.bandTop, p.bandTop, p.bandBottom, p.bandBottom);
      if (style != GroundStyle::snow) {
        // A darker seam of rock a little under the surface gives the ground its layers.
        const glm::vec2 seam(0.0f, 2.2f);
        const glm::vec2 thick(0.0f, 0.22f);
        // Inside this block the name line means the seam's colour and hides the list of surface
        // points, which is meant again after the block ends.
        const Color line = Mix(Mix(p.bodyTop, p.bodyBottom, 0.3f), p.detailDark, 0.45f);
        Quad(details, a - seam, b - seam, b - seam - thick, a - seam - thick, line, line, line, line);
      }

      // Surface details on the gentler edges: tufts or a snow lip sit on the band.
      const float run = b.x - a.x;
      const float slope = (b.y - a.y) / run;
      // Edges steeper than about 50 degrees get no details, and skipping them also leaves the
      // random sequence untouched.
      if (std::abs(slope) > 1.2f) continue;
      // Dividing by run makes the x part 1, so t is horizontal distance: from (10, 2) to (14, 4)
      // the step is (1, 0.5), and t = 2 lands on (12, 3).
      const glm::vec2 along = (b - a) / run;
      // Positions are drawn for every style, even those that add nothing here. An edge shorter
      // than its first offset stays bare.
      for (float t = random.Range(0.1f, 0.6f); t < run; t += random.Range(0.35f, 0.9f)) {
        const glm::vec2 at = a + along * t;
        switch (style) {
          case GroundStyle::grass:
          case GroundStyle::autumn: {
            const float h = random.Range(0.12f, 0.26f);
            const Color tuft = random.Next() < 0.5f ? p.detail : Mix(p.detail, p.bandTop, 0.5f);
            Triangle(details, at + glm::vec2(-0.09f, -0.02f), at + glm::vec2(0.09f, -0.02f),
                     at + glm::vec2(random.Range(-0.06f, 0.1f), h), tuft);
            break;
          }
          case GroundStyle::snow:
            Quad(details, at + glm::vec2(-0.3f, 0.05f), at + glm::vec2(0.3f, 0.05f), at + glm::vec2(0.3f, -0.12f),
                 at + glm::vec2(-0.3f, -0.12f), p.detail, p.detail, p.bandTop, p.bandTop);
            // The pad is 0.6 wide, so this extra step, added to the loop's own 0.35 to 0.9, keeps
            // neighbouring pads on one edge from overlapping.
            t += 0.6f;
            break;
          default: break;
        }
      }
    }

    // Stones (or embers) in the body, below the band.
    const int stones = style == GroundStyle::snow ? 4 : 9;
    // The number is per chunk whatever its width, so a short last chunk is more densely filled.
    for (int s = 0; s < stones; ++s) {
      const float x = random.Range(x0, x1);
      // Centres lie 1 to 10 units down. With a radius of at most 0.42, a stone under level ground
      // stays clear of the 0.4 deep band.
      const float depth = random.Range(kBandDepth + 0.6f, kGradientDepth + 3.0f);
      const glm::vec2 centre(x, terrain.HeightAt(x) - depth);
      const float r = random.Range(0.15f, 0.42f);
      const Color stone = Mix(p.bodyTop, p.detailDark, random.Range(0.6f, 0.9f));
      if (style == GroundStyle::volcanic) {
        // A glowing crack: a thin jagged line.
        glm::vec2 from = centre;
        for (int k = 0; k < 3; ++k) {
          const glm::vec2 to = from + glm::vec2(random.Range(0.3f, 0.8f), random.Range(-0.4f, 0.4f));
          // The piece's direction turned a quarter gives its side, scaled to 0.05 for a crack 0.1
          // thick. Each piece advances at least 0.3 in x, so there is never a zero length to
          // normalize.
          const glm::vec2 n = glm::normalize(glm::vec2(-(to - from).y, (to - from).x)) * 0.05f;
          Quad(details, from + n, to + n, to - n, from - n, p.detail, p.detail, p.detailDark, p.detailDark);
          from = to;
        }
        continue;
      }
      const int sides = 6;
      for (int k = 0; k < sides; ++k) {
        const float a0 = 6.2831853f * static_cast<float>(k) / sides;
        const float a1 = 6.2831853f * static_cast<float>(k + 1) / sides;
        // Six triangles around the centre form the stone, stretched by 1.3 sideways so that it
        // looks flattened.
        Triangle(details, centre, centre + glm::vec2(std::cos(a0) * r * 1.3f, std::sin(a0) * r),
                 centre + glm::vec2(std::cos(a1) * r * 1.3f, std::sin(a1) * r), stone);
      }
      // A glint on the stone's upper edge.
      const Color glint = Mix(stone, p.bodyTop, 0.6f);
      Triangle(details, centre + glm::vec2(-r * 0.7f, r * 0.35f), centre + glm::vec2(r * 0.5f, r * 0.75f),
               centre + glm::vec2(-r * 0.2f, r * 0.8f), glint);
    }

    platform::Ref<platform::GameObject> chunk =
        parent.engine().CreateGameObject("Ground" + std::to_string(chunkIndex), &parent);
    auto renderer = chunk->AddComponent<platform::ShapeRenderer>();
    renderer->sortingOrder = sortingOrder;
    // Ground for the whole chunk goes in before any detail; adding both edge by edge would let the
    // next edge's band cover a tuft that leans over it.
    renderer->AddTriangles(ground);
    if (!details.empty()) renderer->AddTriangles(details);
    renderer->AddLine(line, 0.07f, p.rim);
  }
}

}  // namespace game
