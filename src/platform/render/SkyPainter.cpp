/*
 * Paints a sky behind a camera's scene from a fixed palette per look. Paint lays three gradient
 * bands over the viewport, then adds stars, haze and sun where the palette asks for them, later
 * parts covering earlier ones. Sizes and positions mostly scale with the viewport. It switches the
 * context to screen space and leaves it there, so the caller must begin its camera again before
 * drawing the world.
 */
#include "platform/render/SkyPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderContext.h"
#include "platform/render/ShapeTessellator.h"

namespace platform {
namespace {

Color Rgb(std::uint32_t rgb, float alpha = 1.0f) { return Color::FromRgb(rgb, alpha); }

}  // namespace

SkyPainter::Palette SkyPainter::PaletteOf(SkyLook look) {
  Palette p;
  // The initialisers are positional and must follow the order of Palette's fields. A star count of
  // 0, a haze alpha of 0, or a sun alpha or radius of 0 turns that part off, as Dusk and Overcast
  // do for the sun.
  switch (look) {
    case SkyLook::Day:
      p = {Rgb(0x2F6FC4), Rgb(0x5FA3E6), Rgb(0xBFE3FA), Rgb(0xD9F0FC), Rgb(0xFFF6D6), {0.80f, 0.18f}, 0.055f, 0,
           Rgb(0, 0)};
      break;
    case SkyLook::Dawn:
      p = {Rgb(0x2E3A78),       Rgb(0xA77BB0), Rgb(0xFFC79A), Rgb(0xFFE1C2), Rgb(0xFFF0D0), {0.22f, 0.62f}, 0.05f, 12,
           Rgb(0xFFD8B0, 0.25f)};
      break;
    case SkyLook::Sunset:
      p = {Rgb(0x2B2763),       Rgb(0xC4526B), Rgb(0xFFA54F), Rgb(0xFFC978), Rgb(0xFFE08A), {0.70f, 0.64f}, 0.09f, 0,
           Rgb(0xFF9A4A, 0.25f)};
      break;
    case SkyLook::Dusk:
      p = {Rgb(0x111936), Rgb(0x3E3468), Rgb(0xB3668A), Rgb(0xD58D8F), Rgb(0, 0), {0.5f, 0.5f}, 0.0f, 40, Rgb(0, 0)};
      break;
    case SkyLook::Night:
      p = {Rgb(0x040817), Rgb(0x0B1634), Rgb(0x1F3560), Rgb(0x2A4473), Rgb(0xF2F0E0),
           {0.18f, 0.2f}, 0.04f,         140,           Rgb(0, 0)};
      break;
    case SkyLook::Desert:
      p = {Rgb(0x3F86C8),       Rgb(0x9CC3D9), Rgb(0xF1D6A6), Rgb(0xF6E3BF), Rgb(0xFFFBEA), {0.78f, 0.16f}, 0.05f, 0,
           Rgb(0xF4D9A8, 0.45f)};
      break;
    case SkyLook::Overcast:
      p = {Rgb(0x6D7784),       Rgb(0x929CA8), Rgb(0xC3C9D0), Rgb(0xD3D8DD), Rgb(0, 0), {0.5f, 0.5f}, 0.0f, 0,
           Rgb(0xD7DCE1, 0.35f)};
      break;
    case SkyLook::Autumn:
      p = {Rgb(0x4D7BAE),      Rgb(0x9FB3C2), Rgb(0xF0C58E), Rgb(0xF5D7AE), Rgb(0xFFE6B8), {0.25f, 0.25f}, 0.05f, 0,
           Rgb(0xF0B979, 0.2f)};
      break;
    case SkyLook::Winter:
      p = {Rgb(0x7FA6D1),        Rgb(0xB8D0E8),  Rgb(0xE9F2FA), Rgb(0xF4F8FC),
           Rgb(0xFFFFFF, 0.85f), {0.74f, 0.22f}, 0.045f,        0,
           Rgb(0xFFFFFF, 0.3f)};
      break;
  }
  return p;
}

void SkyPainter::Paint(RenderContext& context, SkyLook look, glm::vec4 vp) {
  Palette p = PaletteOf(look);
  float x = vp.x, y = vp.y, w = vp.z, h = vp.w;
  // The horizon sits at 70 % of the height: hills and terrain cover what lies below it.
  float midY = y + h * 0.38f;
  float horizonY = y + h * 0.70f;
  // Neighbouring bands share the colour at their border, so no seam shows. For a height of 1000
  // the borders lie at 380 and 700.
  context.AddScreenRect({x, y, w, midY - y}, p.top, p.middle);
  context.AddScreenRect({x, midY, w, horizonY - midY}, p.middle, p.horizon);
  context.AddScreenRect({x, horizonY, w, y + h - horizonY}, p.horizon, p.ground);

  // The stars and the sun below are given in screen coordinates, not world units.
  context.BeginScreen(vp);
  if (p.stars > 0) {
    // A fixed scatter: the same sky every frame.
    std::uint32_t state = 0x9E3779B9u ^ static_cast<std::uint32_t>(look);
    // Xorshift generator returning values from 0 up to but not including 1. The low 24 bits are
    // used because a float holds them exactly. A zero state would stay zero forever; the seed's
    // high bits rule that out.
    auto next = [&state] {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
    };
    std::vector<ShapeVertex> stars;
    stars.reserve(static_cast<std::size_t>(p.stars) * 6);
    // A star takes five numbers from the generator, so adding or removing a draw moves all the
    // stars after it.
    for (int i = 0; i < p.stars; ++i) {
      float sx = x + next() * w;
      float sy = y + next() * next() * h * 0.62f;  // denser toward the top
      float size = next() < 0.85f ? 1.5f : 2.5f;
      Color c{1.0f, 1.0f, 0.95f, 0.35f + 0.65f * next()};
      glm::vec2 lo{sx, sy}, hi{sx + size, sy + size};
      stars.push_back({{lo.x, lo.y, 0}, c, {}});
      stars.push_back({{hi.x, lo.y, 0}, c, {}});
      stars.push_back({{hi.x, hi.y, 0}, c, {}});
      stars.push_back({{lo.x, lo.y, 0}, c, {}});
      stars.push_back({{hi.x, hi.y, 0}, c, {}});
      stars.push_back({{lo.x, hi.y, 0}, c, {}});
    }
    context.AddTriangles(stars);
  }
  if (p.haze.a > 0.0f) {
    // Fades to the haze colour at zero alpha rather than to transparent black, which would darken
    // the blend. At height 1000 the haze builds from 540 to 700 and is gone at 796.
    Color clear = p.haze;
    clear.a = 0.0f;
    float band = h * 0.16f;
    context.AddScreenRect({x, horizonY - band, w, band}, clear, p.haze);
    context.AddScreenRect({x, horizonY, w, band * 0.6f}, p.haze, clear);
  }
  if (p.sun.a > 0.0f && p.sunRadius > 0.0f) {
    glm::vec2 centre{x + p.sunAt.x * w, y + p.sunAt.y * h};
    // Scaled by height alone, so the sun stays round in a wide viewport. Day at height 1000 gives
    // a radius of 55.
    float r = p.sunRadius * h;
    std::vector<ShapeVertex> sun;
    Color glow = p.sun;
    glow.a *= 0.28f;
    Color none = p.sun;
    none.a = 0.0f;
    // The two halos go in before the disc so that it covers them. They overlap inside 1.5 radii,
    // which makes the glow stronger near the sun.
    ShapeTessellator::Circle(centre, r * 2.6f, glow, none, 48, sun);
    ShapeTessellator::Circle(centre, r * 1.5f, glow, none, 48, sun);
    ShapeTessellator::Circle(centre, r, p.sun, p.sun, 48, sun);
    context.AddTriangles(sun);
  }
}

}  // namespace platform
