/*
 * Builds each picture by appending filled shapes and lines to the caller's ShapeRenderer, in
 * back-to-front order, so moving a call changes what covers what. The file-local helpers give the
 * shared outline, box corners and leaf colours, and the public methods combine them with fixed
 * proportions. Nothing is remembered between calls; the state that carries over is in the renderer
 * and in the ArtRandom passed by reference, whose sequence moves on with each number drawn. The
 * ripple drawing also changes the renderer's material, while the other drawings add shapes alone.
 */
#include "content/art/PropArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/art/Palette.h"
#include "platform/render/ShapeTessellator.h"
#include "platform/render/Texture.h"

namespace game {
namespace {

using platform::Color;
using platform::ShapeRenderer;

const Color kOutline = Rgb(0x1E1A22, 0.85f);

// The fill goes in first so that the line lies over its edge. The last argument closes the line
// from the final point back to the first, so callers must not repeat the first point.
void Outlined(ShapeRenderer& out, const std::vector<glm::vec2>& points, Color fill, float width = 0.05f) {
  out.AddPolygon(points, fill);
  out.AddLine(points, width, kOutline, true);
}

void Disc(ShapeRenderer& out, glm::vec2 centre, float radius, Color fill, int segments = 20) {
  out.AddCircle(centre, radius, fill, segments);
}

// The outline is a whole dark disc, 0.05 larger in radius, laid under the fill. Its width does not
// grow with the radius, and a see-through fill would let the dark disc show across the whole
// shape.
void OutlinedDisc(ShapeRenderer& out, glm::vec2 centre, float radius, Color fill, int segments = 20) {
  out.AddCircle(centre, radius + 0.05f, kOutline, segments);
  out.AddCircle(centre, radius, fill, segments);
}

// Takes the full width and height and returns the corners counter-clockwise from the lower left:
// size (2, 1) at the origin runs from (-1, -0.5) to (1, 0.5).
std::vector<glm::vec2> Box(glm::vec2 centre, glm::vec2 size) {
  const glm::vec2 h = size * 0.5f;
  return {centre + glm::vec2(-h.x, -h.y), centre + glm::vec2(h.x, -h.y), centre + glm::vec2(h.x, h.y),
          centre + glm::vec2(-h.x, h.y)};
}

// Autumn and grass use up one random number here and the other styles none, so the same seed runs
// on differently after a plant depending on the ground.
Color Leaves(GroundStyle ground, ArtRandom& random) {
  switch (ground) {
    case GroundStyle::autumn: {
      const Color choices[] = {Rgb(0xE8862E), Rgb(0xD2462A), Rgb(0xF2B63C), Rgb(0xB8532A)};
      // Scaling by the number of choices and cutting off the fraction gives the index: 0.6 becomes
      // 2.4, then 2, the yellow. The remainder keeps the index in range even if the random value
      // were exactly 1.
      return choices[static_cast<int>(random.Next() * 4.0f) % 4];
    }
    case GroundStyle::snow: return Rgb(0x3F6B5A);
    case GroundStyle::rock: return Rgb(0x3E6650);
    case GroundStyle::dirt: return Rgb(0x7A8A3A);
    case GroundStyle::sand: return Rgb(0x7A9A3A);
    case GroundStyle::volcanic: return Rgb(0x3A2E2E);
    case GroundStyle::salt: return Rgb(0x8A9A5A);
    case GroundStyle::dock: return Rgb(0x4E7A4A);
    case GroundStyle::mine: return Rgb(0x3E5A40);
    case GroundStyle::grass:
    default: {
      const Color choices[] = {Rgb(0x3E9A3A), Rgb(0x5BB040), Rgb(0x2F8A48)};
      return choices[static_cast<int>(random.Next() * 3.0f) % 3];
    }
  }
}

}  // namespace

// Sizes scale with s, but the outlines and some of the depth below ground are fixed. Upright parts
// start below foot, so that a slope or dip does not leave them hanging in the air.
void PropArt::Decor(ShapeRenderer& out, DecorKind kind, GroundStyle ground, glm::vec2 foot, float s,
                    ArtRandom& random) {
  const Color trunk = ground == GroundStyle::volcanic ? Rgb(0x2A2224) : Rgb(0x6B4528);
  switch (kind) {
    case DecorKind::tree: {
      const float h = 3.2f * s;
      // The trunk runs from 0.6 below foot up to 0.6 of h. At s = 1 that is from -0.6 to 1.92, and
      // the lowest crown discs come down to about 1.4, hiding its top.
      Outlined(out, Box(foot + glm::vec2(0, h * 0.3f - 0.3f), {0.32f * s, h * 0.6f + 0.6f}), trunk);
      if (ground == GroundStyle::volcanic) {
        // A burnt tree: bare branches.
        out.AddLine({foot + glm::vec2(0, h * 0.45f), foot + glm::vec2(-0.8f * s, h * 0.8f)}, 0.12f * s, trunk);
        out.AddLine({foot + glm::vec2(0, h * 0.55f), foot + glm::vec2(0.7f * s, h * 0.9f)}, 0.12f * s, trunk);
        // Leaving here skips Leaves, so a burnt tree takes nothing from random. The volcanic leaf
        // colour still serves pines and bushes.
        break;
      }
      const Color leaves = Leaves(ground, random);
      // A negative amount makes Shade lighten, here by 18 percent toward white, for the highlight
      // disc drawn last.
      const Color light = Shade(leaves, -0.18f);
      const glm::vec2 crown = foot + glm::vec2(0, h * 0.72f);
      OutlinedDisc(out, crown + glm::vec2(-0.55f * s, -0.1f * s), 0.8f * s, leaves);
      OutlinedDisc(out, crown + glm::vec2(0.55f * s, -0.05f * s), 0.75f * s, leaves);
      OutlinedDisc(out, crown + glm::vec2(0.0f, 0.45f * s), 0.9f * s, leaves);
      Disc(out, crown + glm::vec2(-0.2f * s, 0.65f * s), 0.4f * s, light);
      break;
    }
    case DecorKind::pine: {
      const float h = 3.6f * s;
      Outlined(out, Box(foot + glm::vec2(0, 0.1f * s), {0.3f * s, 1.0f * s + 0.6f}), trunk);
      // Pines on grass borrow the darker rock green, which also means they draw no random number
      // there, while pines on autumn ground do.
      const Color leaves = Leaves(ground == GroundStyle::grass ? GroundStyle::rock : ground, random);
      for (int i = 0; i < 3; ++i) {
        // Three tiers start at 0.18, 0.42 and 0.66 of h and each is 0.42 of h tall, so every tier
        // but the first begins below the tip of the one before it (0.42 against 0.60). Half-widths
        // shrink from 1.3 to 1.0 to 0.7 times s.
        const float base = foot.y + h * (0.18f + 0.24f * static_cast<float>(i));
        const float w = s * (1.3f - 0.3f * static_cast<float>(i));
        Outlined(out, {{foot.x - w, base}, {foot.x + w, base}, {foot.x, base + h * 0.42f}}, leaves);
        if (ground == GroundStyle::snow) {
          // The cap shares the tier's tip. At 0.27 of the tier's 0.42 height the tier is still
          // about 0.357 of w to each side, so a cap of 0.35 stays just inside its slopes.
          out.AddPolygon({{foot.x - w * 0.35f, base + h * 0.27f},
                          {foot.x + w * 0.35f, base + h * 0.27f},
                          {foot.x, base + h * 0.42f}},
                         Rgb(0xF4F8FF));
        }
      }
      break;
    }
    case DecorKind::bush: {
      const Color leaves = Leaves(ground, random);
      OutlinedDisc(out, foot + glm::vec2(-0.45f, 0.25f) * s, 0.5f * s, leaves, 16);
      OutlinedDisc(out, foot + glm::vec2(0.4f, 0.2f) * s, 0.45f * s, leaves, 16);
      OutlinedDisc(out, foot + glm::vec2(0.0f, 0.45f) * s, 0.55f * s, leaves, 16);
      break;
    }
    case DecorKind::boulder: {
      const Color stone = ground == GroundStyle::sand ? Rgb(0xB98A5A) : Rgb(0x8A8E96);
      std::vector<glm::vec2> points;
      for (int i = 0; i < 7; ++i) {
        // The angle goes from 0 to half a turn in six steps, so the points arch from the right
        // side over the top to the left, and the closing edge forms the flat base.
        const float a = 3.14159f * static_cast<float>(i) / 6.0f;
        const float r = s * random.Range(0.75f, 1.05f);
        // Each point takes its own random radius, then the shape is widened by 1.2 and flattened
        // by 0.85. The 0.15 drop sinks the base: with s and r at 1 the top stands 0.7 above foot.
        points.push_back(foot + glm::vec2(std::cos(a) * r * 1.2f, std::sin(a) * r * 0.85f - 0.15f));
      }
      Outlined(out, points, stone);
      out.AddPolygon({points[4], points[5], points[6] + glm::vec2(-0.2f, 0.0f)}, Shade(stone, -0.2f));
      break;
    }
    case DecorKind::cactus: {
      const Color green = Rgb(0x4F9A4A);
      const float h = 2.4f * s;
      // The stem reaches from 0.4 below foot to h. The cactus has no outlines, because its
      // overlapping pieces share one green and must merge; each arm is an upright piece plus a
      // short bar that runs into the stem.
      out.AddRoundedRect(foot + glm::vec2(0, h * 0.5f - 0.2f), {0.55f * s, h + 0.4f}, 0.27f * s, green);
      out.AddRoundedRect(foot + glm::vec2(-0.55f * s, h * 0.55f), {0.35f * s, 0.9f * s}, 0.17f * s, green);
      out.AddRoundedRect(foot + glm::vec2(-0.4f * s, h * 0.38f), {0.5f * s, 0.3f * s}, 0.15f * s, green);
      out.AddRoundedRect(foot + glm::vec2(0.55f * s, h * 0.7f), {0.35f * s, 0.8f * s}, 0.17f * s, green);
      out.AddRoundedRect(foot + glm::vec2(0.4f * s, h * 0.55f), {0.5f * s, 0.3f * s}, 0.15f * s, green);
      out.AddLine({foot + glm::vec2(0.08f * s, 0.0f), foot + glm::vec2(0.08f * s, h - 0.1f)}, 0.06f * s,
                  Shade(green, 0.25f));
      break;
    }
    case DecorKind::sign: {
      Outlined(out, Box(foot + glm::vec2(0, 0.6f * s), {0.16f * s, 1.6f * s}), trunk);
      const glm::vec2 c = foot + glm::vec2(0, 1.35f * s);
      // The board's offsets are unscaled numbers multiplied by s at the end. Its right side comes
      // to a point, so the sign always directs toward +x.
      Outlined(out,
               {c + glm::vec2(-0.8f, -0.3f) * s, c + glm::vec2(0.55f, -0.3f) * s, c + glm::vec2(0.9f, 0.0f) * s,
                c + glm::vec2(0.55f, 0.3f) * s, c + glm::vec2(-0.8f, 0.3f) * s},
               Rgb(0xF2C14E));
      // The arrow on the board goes round its shaft and head in one loop, with notches where the
      // head begins, so unlike the board it is not a convex shape.
      out.AddPolygon({c + glm::vec2(-0.35f, -0.12f) * s, c + glm::vec2(0.2f, -0.12f) * s,
                      c + glm::vec2(0.2f, -0.2f) * s, c + glm::vec2(0.45f, 0.0f) * s, c + glm::vec2(0.2f, 0.2f) * s,
                      c + glm::vec2(0.2f, 0.12f) * s, c + glm::vec2(-0.35f, 0.12f) * s},
                     Rgb(0x2B2F45));
      break;
    }
    case DecorKind::flag: {
      Outlined(out, Box(foot + glm::vec2(0, 1.2f * s), {0.1f * s, 2.8f * s}), Rgb(0xD6D9E0));
      const glm::vec2 top = foot + glm::vec2(0.05f * s, 2.5f * s);
      Outlined(out, {top, top + glm::vec2(1.2f * s, -0.35f * s), top + glm::vec2(0, -0.7f * s)}, Rgb(0xE8483A));
      break;
    }
    case DecorKind::fence: {
      const Color wood = Rgb(0xA4774A);
      for (int i = 0; i < 4; ++i) {
        // Post centres fall at -1.35, -0.45, 0.45 and 1.35 times s. The rails below span 1.55
        // times s to each side, so they stick out a little past the end posts.
        Outlined(out, Box(foot + glm::vec2((static_cast<float>(i) - 1.5f) * 0.9f * s, 0.4f * s), {0.16f * s, 1.2f * s}),
                 wood);
      }
      Outlined(out, Box(foot + glm::vec2(0, 0.7f * s), {3.1f * s, 0.14f * s}), wood);
      Outlined(out, Box(foot + glm::vec2(0, 0.3f * s), {3.1f * s, 0.14f * s}), wood);
      break;
    }
    case DecorKind::lamp: {
      Outlined(out, Box(foot + glm::vec2(0, 1.6f * s), {0.14f * s, 3.6f * s}), Rgb(0x3A3D48));
      const glm::vec2 light = foot + glm::vec2(0.45f * s, 3.3f * s);
      out.AddLine({foot + glm::vec2(0, 3.4f * s), light + glm::vec2(0, 0.1f * s)}, 0.1f * s, Rgb(0x3A3D48));
      // The glow fades from 0.35 alpha at the centre to nothing at its rim, keeping one hue so
      // that the edge does not show. It comes before the bulb, which must stay crisp on top.
      out.AddCircle(light, 2.2f * s, Rgb(0xFFE7A0, 0.35f), Rgb(0xFFE7A0, 0.0f), 24);
      OutlinedDisc(out, light, 0.22f * s, Rgb(0xFFF4C8), 14);
      break;
    }
  }
}

// The inner frame and both diagonals share corners inset by 14 percent of the size: a crate of
// size 1 has them at 0.36 from the centre. Line widths are fixed, so small crates look heavier.
void PropArt::Crate(ShapeRenderer& out, float size) {
  const Color wood = Rgb(0xC98F4E);
  const Color dark = Rgb(0x8A5A2E);
  Outlined(out, Box({0, 0}, {size, size}), wood, 0.06f);
  const float h = size * 0.5f;
  const float b = size * 0.14f;
  out.AddLine({{-h + b, -h + b}, {h - b, -h + b}, {h - b, h - b}, {-h + b, h - b}}, 0.07f, dark, true);
  out.AddLine({{-h + b, -h + b}, {h - b, h - b}}, 0.1f, dark);
  out.AddLine({{-h + b, h - b}, {h - b, -h + b}}, 0.1f, dark);
}

void PropArt::Barrel(ShapeRenderer& out, float diameter) {
  const float r = diameter * 0.5f;
  OutlinedDisc(out, {0, 0}, r, Rgb(0xB5402E), 24);
  out.AddLine(platform::ShapeTessellator::CircleOutline({0, 0}, r * 0.68f, 24), 0.07f, Rgb(0x6E2219), true);
  Disc(out, {0, 0}, r * 0.25f, Rgb(0x8A2C20), 12);
  // The bar is the one part without round symmetry, so it is what makes a rolling barrel visibly
  // turn.
  out.AddLine({{-r * 0.9f, 0.0f}, {r * 0.9f, 0.0f}}, 0.06f, Rgb(0xE0B060));
}

void PropArt::Log(ShapeRenderer& out, float length, float diameter) {
  const Color bark = Rgb(0x7A4E2C);
  // The outline is made as in OutlinedDisc, from a larger dark shape underneath: 0.08 more in each
  // dimension leaves a border of 0.04 all round.
  out.AddRoundedRect({0, 0}, {length + 0.08f, diameter + 0.08f}, diameter * 0.5f, kOutline);
  out.AddRoundedRect({0, 0}, {length, diameter}, diameter * 0.45f, bark);
  out.AddLine({{-length * 0.35f, diameter * 0.15f}, {length * 0.3f, diameter * 0.15f}}, 0.05f, Shade(bark, 0.3f));
  out.AddLine({{-length * 0.2f, -diameter * 0.2f}, {length * 0.4f, -diameter * 0.2f}}, 0.05f, Shade(bark, 0.3f));
  // The cut face is set in from the right end by 0.4 of the diameter with a radius of 0.42, so it
  // just passes the end: length 3 and diameter 1 put its edge at 1.52 against 1.5.
  const glm::vec2 end(length * 0.5f - diameter * 0.4f, 0.0f);
  Disc(out, end, diameter * 0.42f, Rgb(0xE2B27A), 16);
  out.AddLine(platform::ShapeTessellator::CircleOutline(end, diameter * 0.25f, 16), 0.04f, Rgb(0xB07A44), true);
}

void PropArt::Rock(ShapeRenderer& out, float size, ArtRandom& random) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 7; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 7.0f;
    // Radii vary between 85 and 100 percent of half the size, so the corners never lie outside the
    // circle of that size. Seven random numbers are used per rock.
    const float r = size * 0.5f * random.Range(0.85f, 1.0f);
    points.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  Outlined(out, points, Rgb(0x8C9098));
  out.AddPolygon({points[1], points[2], glm::vec2(0, 0)}, Rgb(0xA9ADB5));
}

void PropArt::Saw(ShapeRenderer& out, float radius) {
  const int teeth = 16;
  std::vector<glm::vec2> points;
  for (int i = 0; i < teeth * 2; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(teeth * 2);
    // Even points are tooth tips at the full radius and odd ones the gaps at 0.82 of it, so 32
    // points make 16 teeth.
    const float r = i % 2 == 0 ? radius : radius * 0.82f;
    points.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  Outlined(out, points, Rgb(0xC9CED8));
  Disc(out, {0, 0}, radius * 0.7f, Rgb(0xA6ADBA), 24);
  Disc(out, {0, 0}, radius * 0.25f, Rgb(0x4A4F5C), 14);
  // The toothed rim looks the same again after every 22.5 degrees, so the red cross is what lets
  // the eye follow the spin.
  out.AddLine({{-radius * 0.55f, 0.0f}, {radius * 0.55f, 0.0f}}, 0.08f, Rgb(0xE04A3A));
  out.AddLine({{0.0f, -radius * 0.55f}, {0.0f, radius * 0.55f}}, 0.08f, Rgb(0xE04A3A));
}

// The outline's order matters once it has four points: index 0 gives the base height, 2 the top of
// the lip and 3 the top of the foot. A shorter outline gets only the fill and border.
void PropArt::Ramp(ShapeRenderer& out, const std::vector<glm::vec2>& outline) {
  const Color wood = Rgb(0xB8814A);
  Outlined(out, outline, wood, 0.06f);
  // Planks across the running surface, a strut under the lip.
  if (outline.size() >= 4) {
    const glm::vec2 footTop = outline[3];
    const glm::vec2 lipTop = outline[2];
    for (int i = 1; i < 6; ++i) {
      // Steps of one sixth leave out both ends, giving five planks. From foot (0, 0.2) to lip (6,
      // 3), the third starts at (3, 1.6) and drops straight down to the height of point 0.
      const float t = static_cast<float>(i) / 6.0f;
      const glm::vec2 p = footTop + (lipTop - footTop) * t;
      out.AddLine({p, glm::vec2(p.x, outline[0].y)}, 0.05f, Rgb(0x7E5330));
    }
    out.AddLine({footTop, lipTop}, 0.08f, Rgb(0xE2B27A));
  }
}

void PropArt::Spikes(ShapeRenderer& out, const std::vector<glm::vec2>& ground, float height) {
  const Color steel = Rgb(0xD5DAE3);
  const Color shadow = Rgb(0x8E95A3);
  // One spike fills each gap between neighbouring points, so n points give n - 1 spikes. Writing
  // the test as i + 1 < size keeps an empty list from wrapping below zero.
  for (std::size_t i = 0; i + 1 < ground.size(); ++i) {
    const glm::vec2 a = ground[i];
    const glm::vec2 b = ground[i + 1];
    // The tip is raised straight up from the middle of the gap, so spikes stay vertical on sloping
    // ground, and wider gaps give broader spikes of the same height.
    const glm::vec2 tip = (a + b) * 0.5f + glm::vec2(0.0f, height);
    out.AddPolygon({a, b, tip}, steel);
    out.AddPolygon({(a + b) * 0.5f, b, tip}, shadow);
    out.AddLine({a, tip, b}, 0.04f, kOutline);
  }
  if (ground.size() >= 2) {
    const std::vector<glm::vec2>& base = ground;
    out.AddLine(base, 0.12f, Rgb(0x4A4F5C));
  }
}

void PropArt::Pool(ShapeRenderer& out, bool isLava, float x0, float x1, float top, float bottom) {
  const Color surface = isLava ? Rgb(0xFFB02E) : Rgb(0x6FD3F2);
  const Color deep = isLava ? Rgb(0xC2300E) : Rgb(0x1F5FA8);
  // The colours match the corners one for one: the two bottom corners are deep and the two top
  // ones surface, which shades the liquid with depth.
  out.AddPolygon({{x0, bottom}, {x1, bottom}, {x1, top}, {x0, top}}, {deep, deep, surface, surface});
  out.AddLine({{x0, top}, {x1, top}}, 0.1f, isLava ? Rgb(0xFFE27A) : Rgb(0xE6F8FF, 0.9f));
  if (isLava) {
    // It glows: a warm haze over the surface that reads on the darkest sky, and a bright core.
    out.AddGradientRect({(x0 + x1) * 0.5f, top + 1.1f}, {x1 - x0 + 0.6f, 2.2f}, Rgb(0xFF6A1A, 0.0f),
                        Rgb(0xFF6A1A, 0.5f));
    // This core covers 0.6 above the surface and exactly the pool's width; the haze behind it
    // rises 2.2 and spreads 0.3 past each side.
    out.AddGradientRect({(x0 + x1) * 0.5f, top + 0.3f}, {x1 - x0, 0.6f}, Rgb(0xFFC84A, 0.0f), Rgb(0xFFC84A, 0.55f));
  }
}

// Replaces the texture and texture scale on out's material, so anything else drawn into the same
// renderer would take on the ripples too. The height must not be zero, since the scale divides by
// it.
void PropArt::PoolRipples(ShapeRenderer& out, bool isLava, float x0, float x1, float height) {
  // Two rows of crests on a clear ground, a little apart in phase, so the scroll reads as a current.
  constexpr int kWidth = 64;
  constexpr int kHeight = 16;
  const Color crest = isLava ? Rgb(0xFFE27A) : Rgb(0xE6F8FF);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // One picture is exactly one turn of the wave, and the lower row makes exactly two, so the
      // left and right edges join without a seam when the texture repeats. Other multipliers of
      // phase must stay whole numbers.
      const float phase = 6.2831853f * static_cast<float>(x) / kWidth;
      const float upper = 4.0f + 1.6f * std::sin(phase);
      const float lower = 11.0f + 1.6f * std::sin(phase * 2.0f + 1.3f);
      const float d = std::min(std::abs(static_cast<float>(y) - upper), std::abs(static_cast<float>(y) - lower));
      // A crest is solid up to 0.4 pixels from its centre line and gone at 1.4: at 0.9 the clamp
      // gives 0.5, which for lava becomes 0.35 alpha. The colour is written even where alpha is
      // zero, so blending between pixels does not darken the edges.
      const float a = std::clamp(1.4f - d, 0.0f, 1.0f) * (isLava ? 0.7f : 0.55f);
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
      p[0] = static_cast<std::uint8_t>(crest.r * 255.0f);
      p[1] = static_cast<std::uint8_t>(crest.g * 255.0f);
      p[2] = static_cast<std::uint8_t>(crest.b * 255.0f);
      p[3] = static_cast<std::uint8_t>(a * 255.0f);
    }
  }
  out.material().mainTexture = platform::Texture::FromPixels(kWidth, kHeight, pixels, "ripples");
  // One picture per 4 units across, one across the strip's height.
  out.material().mainTextureScale = {0.25f, 1.0f / height};
  // Texture coordinates are simply the local position, which the scale above turns into repeats: 8
  // units of x cover two pictures, and y from 0 to height covers one.
  const auto vertex = [](float x, float y) { return platform::ShapeVertex{{x, y, 0.0f}, Rgb(0xFFFFFF), {x, y}}; };
  out.AddTriangles({vertex(x0, 0.0f), vertex(x1, 0.0f), vertex(x1, height), vertex(x0, 0.0f), vertex(x1, height),
                    vertex(x0, height)});
}

void PropArt::FinishGate(ShapeRenderer& out, glm::vec2 foot, float width, float height) {
  const Color pole = Rgb(0xE8EBF2);
  for (float side : {-0.5f, 0.5f}) {
    // Each pole goes from 1 unit below foot up to height, so its lower end is buried.
    Outlined(out, Box(foot + glm::vec2(side * width, height * 0.5f - 0.5f), {0.22f, height + 1.0f}), pole);
  }
  const float bannerH = 1.1f;
  const glm::vec2 bannerLow = foot + glm::vec2(-width * 0.5f, height - bannerH);
  const int cols = 12;
  const float cell = width / static_cast<float>(cols);
  // The white panel supplies the light squares, so the loops below add only the dark ones.
  Outlined(out, Box(foot + glm::vec2(0, height - bannerH * 0.5f), {width + 0.1f, bannerH + 0.1f}), Rgb(0xFFFFFF));
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < cols; ++col) {
      // Dark squares are those where row plus column is even: columns 0, 2, 4 in the lower row and
      // 1, 3, 5 in the upper. For a width of 6 each cell is 0.5 by 0.55.
      if ((row + col) % 2 != 0) continue;
      const glm::vec2 c = bannerLow + glm::vec2((static_cast<float>(col) + 0.5f) * cell,
                                                (static_cast<float>(row) + 0.5f) * bannerH * 0.5f);
      out.AddRect(c, {cell, bannerH * 0.5f}, Rgb(0x1B1E2B));
    }
  }
  // The line on the ground.
  out.AddRect(foot + glm::vec2(0, 0.02f), {0.35f, 0.12f}, Rgb(0xFFFFFF));
}

// The flag stands 1.5 to the left of foot, not on it, and its sizes are fixed. The pennant starts
// just inside the pole's right edge so that no gap shows.
void PropArt::StartLine(ShapeRenderer& out, glm::vec2 foot) {
  Outlined(out, Box(foot + glm::vec2(-1.5f, 1.2f), {0.14f, 2.8f}), Rgb(0xE8EBF2));
  const glm::vec2 top = foot + glm::vec2(-1.45f, 2.5f);
  Outlined(out, {top, top + glm::vec2(1.3f, -0.4f), top + glm::vec2(0, -0.8f)}, Rgb(0x5BD36B));
}

}  // namespace game
