#include "platform/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

// The span kernels come in two forms that give the same bytes: plain C++ for any CPU, and SSE2
// (x86-64 always has it) doing four pixels at a time in 16-bit lanes. A run's last one to three
// pixels are done on a copy so that the SIMD path never reads or writes past the run.
namespace platform {
namespace {

// a / 255 for a in 0..65025, exact for products of two bytes.
inline std::uint32_t Div255(std::uint32_t a) { return (a + 1 + (a >> 8)) >> 8; }

// One pixel of src (0x00RRGGBB) over dst with alpha a: red and blue in one multiply, green in
// another. Alpha 255 gives src and alpha 0 gives dst exactly, so callers need not branch.
inline std::uint32_t BlendLanes(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
  std::uint32_t inv = 255 - a;
  std::uint32_t rb = (src & 0xFF00FF) * a + (dst & 0xFF00FF) * inv;
  std::uint32_t g = (src & 0x00FF00) * a + (dst & 0x00FF00) * inv;
  rb = ((rb + 0x010001 + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  g = ((g + 0x000100 + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
  return rb | g;
}

// A colour channel in 16.16 fixed point, rounded to a byte. Channels step as unsigned values so
// that a far-off step wraps instead of overflowing; pixels inside a triangle never get near that.
inline std::uint32_t FixedToByte(std::uint32_t v) {
  return static_cast<std::uint32_t>(std::clamp(static_cast<std::int32_t>(v + 32768u) >> 16, 0, 255));
}

inline std::uint32_t FixedOf(float v) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::clamp(v, -1.0f, 256.0f) * 65536.0f));
}

inline std::uint32_t FixedStepOf(float v) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::clamp(v, -256.0f, 256.0f) * 65536.0f));
}

inline std::uint32_t ToByte(float v) {
  int i = static_cast<int>(v + 0.5f);
  return static_cast<std::uint32_t>(std::clamp(i, 0, 255));
}

// ceil for the pixel ranges a frame uses (the context clips geometry to a guard band a few
// thousand pixels around the screen); the library call costs more than the span it starts.
inline int CeilToInt(float v) {
  int i = static_cast<int>(v);
  return static_cast<float>(i) < v ? i + 1 : i;
}

#if defined(__SSE2__)
// v / 255 as (v + 1 + (v >> 8)) >> 8, exact for v = a * b with bytes a and b.
inline __m128i Div255x8(__m128i v) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// src over dst for two pixels (b, g, r, x lanes each) with the alpha given per lane.
inline __m128i Over(__m128i dst, __m128i src, __m128i alpha) {
  __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_mullo_epi16(dst, inverse)));
}

// Each pixel's fourth lane (its alpha) copied to all four of its lanes.
inline __m128i SpreadAlpha(__m128i pixels16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF); }

inline __m128i ClampToByte16(__m128i v) {
  return _mm_max_epi16(_mm_min_epi16(v, _mm_set1_epi16(255)), _mm_setzero_si128());
}

inline __m128i RgbMask() { return _mm_set1_epi32(0x00FFFFFF); }

// Four pixels (16-bit lanes in lo and hi) over the four at p.
inline void StoreOver(std::uint32_t* p, __m128i lo, __m128i hi) {
  const __m128i zero = _mm_setzero_si128();
  __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  lo = Over(_mm_unpacklo_epi8(d, zero), lo, SpreadAlpha(lo));
  hi = Over(_mm_unpackhi_epi8(d, zero), hi, SpreadAlpha(hi));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_and_si128(_mm_packus_epi16(lo, hi), RgbMask()));
}
#endif

// Runs every full group of four pixels of [x0, x1) through group(pointer), then the last one to
// three pixels through group on a copy. Without SSE2, pixel(pointer) does one at a time.
template <typename Group, typename Pixel>
inline void ForEachGroup(std::uint32_t* row, int x0, int x1, Group&& group, Pixel&& pixel) {
#if defined(__SSE2__)
  (void)pixel;
  int x = x0;
  for (; x + 4 <= x1; x += 4) {
    group(row + x);
  }
  int rest = x1 - x;
  if (rest > 0) {
    // Copied by hand: a library copy of a few bytes costs more than the pixels.
    std::uint32_t copy[4] = {row[x], 0, 0, 0};
    if (rest > 1) copy[1] = row[x + 1];
    if (rest > 2) copy[2] = row[x + 2];
    group(copy);
    row[x] = copy[0];
    if (rest > 1) row[x + 1] = copy[1];
    if (rest > 2) row[x + 2] = copy[2];
  }
#else
  (void)group;
  for (int x = x0; x < x1; ++x) {
    pixel(row + x);
  }
#endif
}

inline void FillRun(std::uint32_t* row, int x0, int x1, std::uint32_t xrgb) {
  int x = x0;
#if defined(__SSE2__)
  const __m128i value = _mm_set1_epi32(static_cast<int>(xrgb));
  for (; x + 4 <= x1; x += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), value);
  }
#endif
  for (; x < x1; ++x) {
    row[x] = xrgb;
  }
}

// One colour blended over a run.
inline void BlendRun(std::uint32_t* row, int x0, int x1, std::uint32_t xrgb, std::uint32_t a) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - a));
  // src * a, both halves holding the same pixel.
  const __m128i src = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(xrgb)), zero),
                                      _mm_set1_epi16(static_cast<short>(a)));
  auto group = [&](std::uint32_t* p) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i lo = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inverse), src));
    __m128i hi = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inverse), src));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_and_si128(_mm_packus_epi16(lo, hi), RgbMask()));
  };
#else
  auto group = [](std::uint32_t*) {};
#endif
  ForEachGroup(row, x0, x1, group, [&](std::uint32_t* p) { *p = BlendLanes(*p, xrgb, a); });
}

// Channels of a pixel in memory order: blue, green, red, alpha.
struct Channels {
  std::uint32_t v[4];
};

// Pixels whose colour steps along the row: start and step per channel in 16.16 fixed point,
// each pixel rounded and clamped to bytes. Opaque runs ignore the alpha channel.
template <bool kIsBlended>
void ShadeRun(std::uint32_t* row, int x0, int x1, Channels start, Channels step) {
#if defined(__SSE2__)
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(step.v));
  const __m128i d4 = _mm_slli_epi32(d, 2);
  __m128i p0 = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(start.v)), _mm_set1_epi32(32768));
  __m128i p1 = _mm_add_epi32(p0, d);
  __m128i p2 = _mm_add_epi32(p1, d);
  __m128i p3 = _mm_add_epi32(p2, d);
  auto group = [&](std::uint32_t* p) {
    __m128i lo = _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16));
    __m128i hi = _mm_packs_epi32(_mm_srai_epi32(p2, 16), _mm_srai_epi32(p3, 16));
    if constexpr (kIsBlended) {
      StoreOver(p, ClampToByte16(lo), ClampToByte16(hi));
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_and_si128(_mm_packus_epi16(lo, hi), RgbMask()));
    }
    p0 = _mm_add_epi32(p0, d4);
    p1 = _mm_add_epi32(p1, d4);
    p2 = _mm_add_epi32(p2, d4);
    p3 = _mm_add_epi32(p3, d4);
  };
#else
  auto group = [](std::uint32_t*) {};
#endif
  ForEachGroup(row, x0, x1, group, [&](std::uint32_t* p) {
    std::uint32_t rgb = (FixedToByte(start.v[2]) << 16) | (FixedToByte(start.v[1]) << 8) | FixedToByte(start.v[0]);
    *p = kIsBlended ? BlendLanes(*p, rgb, FixedToByte(start.v[3])) : rgb;
    for (int k = 0; k < 4; ++k) {
      start.v[k] += step.v[k];
    }
  });
}

// Attribute planes: value(x, y) = base + dx * (x - x0) + dy * (y - y0).
struct Plane {
  float base, dx, dy;
  float At(float x, float y, float x0, float y0) const { return base + dx * (x - x0) + dy * (y - y0); }
};

// The four colour planes, blue, green, red, alpha.
struct ColorPlanes {
  float base[4], dx[4], dy[4];

  // The plane values at (x0 + ox, y0 + oy), as Plane::At computes them.
  void At(float ox, float oy, float out[4]) const {
#if defined(__SSE2__)
    __m128 v = _mm_add_ps(_mm_loadu_ps(base), _mm_mul_ps(_mm_loadu_ps(dx), _mm_set1_ps(ox)));
    _mm_storeu_ps(out, _mm_add_ps(v, _mm_mul_ps(_mm_loadu_ps(dy), _mm_set1_ps(oy))));
#else
    for (int k = 0; k < 4; ++k) {
      out[k] = base[k] + dx[k] * ox + dy[k] * oy;
    }
#endif
  }
  Channels FixedAt(float ox, float oy) const {
    float v[4];
    At(ox, oy, v);
    return {{FixedOf(v[0]), FixedOf(v[1]), FixedOf(v[2]), FixedOf(v[3])}};
  }
  Channels FixedSteps() const { return {{FixedStepOf(dx[0]), FixedStepOf(dx[1]), FixedStepOf(dx[2]), FixedStepOf(dx[3])}}; }
};

Plane MakePlane(const ScreenVertex& p0, const ScreenVertex& p1, const ScreenVertex& p2, float a0, float a1, float a2,
                float invDet) {
  float ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
  float da1 = a1 - a0, da2 = a2 - a0;
  return {a0, (da1 * ey2 - da2 * ey1) * invDet, (da2 * ex1 - da1 * ex2) * invDet};
}

struct Target {
  std::uint8_t* pixels;
  int pitch;
  int clipX0, clipY0, clipX1, clipY1;  // exclusive ends
  std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch); }
};

struct Sampler {
  const std::uint8_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
  const std::uint32_t* Row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
  }
};

// A row of texels (nearest, clamped at the edges) tinted by one colour and blended over the row:
// per channel texel * tint / 255, alpha likewise. u and v are texel coordinates in 16.16.
void TextureRun(std::uint32_t* row, int x0, int x1, const Sampler& texture, std::int64_t u, std::int64_t v,
                std::int64_t du, std::int64_t dv, Channels tint) {
  const int maxX = texture.width - 1, maxY = texture.height - 1;
  auto texelAt = [&](std::int64_t tu, std::int64_t tv) {
    int tx = std::clamp(static_cast<int>(tu >> 16), 0, maxX);
    int ty = std::clamp(static_cast<int>(tv >> 16), 0, maxY);
    return texture.Row(ty)[tx];
  };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i tints = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tint.v)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(tint.v)));
  // Labels are axis-aligned (one texel row for the run) and drawn at their raster size (one
  // texel per pixel).
  const std::uint32_t* texRow = dv == 0 ? texture.Row(std::clamp(static_cast<int>(v >> 16), 0, maxY)) : nullptr;
  auto group = [&](std::uint32_t* p) {
    __m128i texels;
    int first = static_cast<int>(u >> 16);
    if (texRow != nullptr && du == 65536 && first >= 0 && first + 3 <= maxX) {
      texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texRow + first));
      u += 4 * du;
    } else {
      std::uint32_t t[4];
      for (auto& each : t) {
        each = texelAt(u, v);
        u += du;
        v += dv;
      }
      texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    }
    // Fully transparent texels (most of a glyph's box) leave the row as it is.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(texels, 24), zero)) == 0xFFFF) {
      return;
    }
    StoreOver(p, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), tints)),
              Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), tints)));
  };
#else
  auto group = [](std::uint32_t*) {};
#endif
  ForEachGroup(row, x0, x1, group, [&](std::uint32_t* p) {
    std::uint32_t texel = texelAt(u, v);
    u += du;
    v += dv;
    std::uint32_t rgb = (Div255(((texel >> 16) & 0xFF) * tint.v[2]) << 16) |
                        (Div255(((texel >> 8) & 0xFF) * tint.v[1]) << 8) | Div255((texel & 0xFF) * tint.v[0]);
    *p = BlendLanes(*p, rgb, Div255((texel >> 24) * tint.v[3]));
  });
}

// Texels tinted by a colour that changes along the row (rare: a textured shape with a gradient).
void TextureShadeRun(std::uint32_t* row, int x0, int x1, const Sampler& texture, std::int64_t u, std::int64_t v,
                     std::int64_t du, std::int64_t dv, Channels color, Channels step) {
  const int maxX = texture.width - 1, maxY = texture.height - 1;
  for (int x = x0; x < x1; ++x) {
    int tx = std::clamp(static_cast<int>(u >> 16), 0, maxX);
    int ty = std::clamp(static_cast<int>(v >> 16), 0, maxY);
    std::uint32_t texel = texture.Row(ty)[tx];
    std::uint32_t al = Div255((texel >> 24) * FixedToByte(color.v[3]));
    if (al != 0) {
      std::uint32_t rgb = (Div255(((texel >> 16) & 0xFF) * FixedToByte(color.v[2])) << 16) |
                          (Div255(((texel >> 8) & 0xFF) * FixedToByte(color.v[1])) << 8) |
                          Div255((texel & 0xFF) * FixedToByte(color.v[0]));
      row[x] = BlendLanes(row[x], rgb, al);
    }
    u += du;
    v += dv;
    for (int k = 0; k < 4; ++k) {
      color.v[k] += step.v[k];
    }
  }
}

// A triangle's rows: each covered span, with its left pixel centre, goes to span(row, x0, x1,
// xc, yc).
struct Edges {
  const ScreenVertex *a, *b, *c;
  int yStart, yEnd;
  bool isMiddleLeft;
  float longSlope, topSlope, bottomSlope;

  template <typename Span>
  void ForEachSpan(const Target& target, Span&& span) const {
    for (int y = yStart; y < yEnd; ++y) {
      float yc = static_cast<float>(y) + 0.5f;
      float xLong = a->x + (yc - a->y) * longSlope;
      float xShort = yc < b->y ? a->x + (yc - a->y) * topSlope : b->x + (yc - b->y) * bottomSlope;
      float xl = isMiddleLeft ? xShort : xLong;
      float xr = isMiddleLeft ? xLong : xShort;
      int x0 = std::max(CeilToInt(xl - 0.5f), target.clipX0);
      int x1 = std::min(CeilToInt(xr - 0.5f), target.clipX1);
      if (x0 < x1) {
        span(target.Row(y), x0, x1, static_cast<float>(x0) + 0.5f, yc);
      }
    }
  }
};

void DrawTriangle(const Target& target, const ScreenVertex* a, const ScreenVertex* b, const ScreenVertex* c,
                  const Sampler* texture, bool isBlended) {
  // Sort by y: a top, c bottom.
  if (b->y < a->y) std::swap(a, b);
  if (c->y < b->y) std::swap(b, c);
  if (b->y < a->y) std::swap(a, b);
  float det = (b->x - a->x) * (c->y - a->y) - (c->x - a->x) * (b->y - a->y);
  if (!(std::abs(det) > 1e-6f)) {
    return;
  }
  Edges edges{a, b, c, std::max(CeilToInt(a->y - 0.5f), target.clipY0), std::min(CeilToInt(c->y - 0.5f), target.clipY1),
              // With y down, a positive cross product of (b - a, c - a) puts b right of the long edge a-c.
              det < 0.0f, (c->x - a->x) / (c->y - a->y), b->y > a->y ? (b->x - a->x) / (b->y - a->y) : 0.0f,
              c->y > b->y ? (c->x - b->x) / (c->y - b->y) : 0.0f};
  if (edges.yStart >= edges.yEnd) {
    return;
  }
  const float ax = a->x, ay = a->y;
  bool isFlat = a->r == b->r && a->r == c->r && a->g == b->g && a->g == c->g && a->b == b->b && a->b == c->b &&
                a->a == b->a && a->a == c->a;
  float invDet = 1.0f / det;
  ColorPlanes planes{};
  bool isRowConstant = isFlat;
  if (!isFlat) {
    const std::uint8_t ScreenVertex::*channel[4] = {&ScreenVertex::b, &ScreenVertex::g, &ScreenVertex::r, &ScreenVertex::a};
    for (int k = 0; k < 4; ++k) {
      Plane p = MakePlane(*a, *b, *c, a->*channel[k], b->*channel[k], c->*channel[k], invDet);
      planes.base[k] = p.base;
      planes.dx[k] = p.dx;
      planes.dy[k] = p.dy;
    }
    // Colour that changes by less than a step across the widest row: one colour per row.
    float width = std::max({a->x, b->x, c->x}) - std::min({a->x, b->x, c->x});
    isRowConstant = true;
    for (float dx : planes.dx) {
      isRowConstant = isRowConstant && std::abs(dx) * width < 0.5f;
    }
  }

  if (texture == nullptr) {
    if (isFlat) {
      std::uint32_t rgb = (std::uint32_t{a->r} << 16) | (std::uint32_t{a->g} << 8) | a->b;
      std::uint32_t alpha = isBlended ? a->a : 255;
      if (alpha >= 255) {
        edges.ForEachSpan(target, [&](std::uint32_t* row, int x0, int x1, float, float) { FillRun(row, x0, x1, rgb); });
      } else if (alpha > 0) {
        edges.ForEachSpan(target, [&](std::uint32_t* row, int x0, int x1, float, float) { BlendRun(row, x0, x1, rgb, alpha); });
      }
    } else if (isRowConstant) {
      edges.ForEachSpan(target, [&](std::uint32_t* row, int x0, int x1, float xc, float yc) {
        float v[4];
        planes.At(xc - ax, yc - ay, v);
        std::uint32_t rgb = (ToByte(v[2]) << 16) | (ToByte(v[1]) << 8) | ToByte(v[0]);
        std::uint32_t alpha = isBlended ? ToByte(v[3]) : 255;
        if (alpha >= 255) {
          FillRun(row, x0, x1, rgb);
        } else if (alpha > 0) {
          BlendRun(row, x0, x1, rgb, alpha);
        }
      });
    } else {
      Channels step = planes.FixedSteps();
      if (isBlended) {
        edges.ForEachSpan(target, [&](std::uint32_t* row, int x0, int x1, float xc, float yc) {
          ShadeRun<true>(row, x0, x1, planes.FixedAt(xc - ax, yc - ay), step);
        });
      } else {
        edges.ForEachSpan(target, [&](std::uint32_t* row, int x0, int x1, float xc, float yc) {
          ShadeRun<false>(row, x0, x1, planes.FixedAt(xc - ax, yc - ay), step);
        });
      }
    }
    return;
  }

  // Texture coordinates in texels, 16.16.
  float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  Plane pu = MakePlane(*a, *b, *c, a->u, b->u, c->u, invDet);
  Plane pv = MakePlane(*a, *b, *c, a->v, b->v, c->v, invDet);
  auto texelFixed = [](float v) { return static_cast<std::int64_t>(std::clamp(v, -1e6f, 1e6f) * 65536.0f); };
  const std::int64_t du = texelFixed(pu.dx * tw), dv = texelFixed(pv.dx * th);
  auto startUv = [&](float xc, float yc, std::int64_t& u, std::int64_t& v) {
    u = texelFixed(pu.At(xc, yc, ax, ay) * tw);
    v = texelFixed(pv.At(xc, yc, ax, ay) * th);
  };
  if (isFlat) {
    Channels tint{{a->b, a->g, a->r, a->a}};
    edges.ForEachSpan(target, [&](std::uint32_t* row, int x0, int x1, float xc, float yc) {
      std::int64_t u, v;
      startUv(xc, yc, u, v);
      TextureRun(row, x0, x1, *texture, u, v, du, dv, tint);
    });
  } else if (isRowConstant) {
    // Labels and pictures under a fade: one tint for the whole row.
    edges.ForEachSpan(target, [&](std::uint32_t* row, int x0, int x1, float xc, float yc) {
      std::int64_t u, v;
      startUv(xc, yc, u, v);
      Channels tint = planes.FixedAt(xc - ax, yc - ay);
      for (auto& channel : tint.v) {
        channel = FixedToByte(channel);
      }
      TextureRun(row, x0, x1, *texture, u, v, du, dv, tint);
    });
  } else {
    Channels step = planes.FixedSteps();
    edges.ForEachSpan(target, [&](std::uint32_t* row, int x0, int x1, float xc, float yc) {
      std::int64_t u, v;
      startUv(xc, yc, u, v);
      TextureShadeRun(row, x0, x1, *texture, u, v, du, dv, planes.FixedAt(xc - ax, yc - ay), step);
    });
  }
}

}  // namespace

void SoftwareRasterizer::Clear(SDL_Surface* target, std::uint32_t xrgb) {
  if (target == nullptr) {
    return;
  }
  SDL_FillRect(target, nullptr, xrgb);
}

void SoftwareRasterizer::Draw(const RenderContext& context, SDL_Surface* surface) {
  if (surface == nullptr || surface->format->BytesPerPixel != 4) {
    return;
  }
  const auto& vertices = context.vertices();
  for (const DrawBatch& batch : context.batches()) {
    Target target{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                  std::max(batch.clip.x, 0), std::max(batch.clip.y, 0),
                  std::min(batch.clip.x + batch.clip.z, surface->w), std::min(batch.clip.y + batch.clip.w, surface->h)};
    if (target.clipX0 >= target.clipX1 || target.clipY0 >= target.clipY1) {
      continue;
    }
    Sampler sampler;
    const Sampler* texture = nullptr;
    if (batch.texture != nullptr) {
      SDL_Surface* pixels = batch.texture->surface();
      if (pixels == nullptr || pixels->w <= 0 || pixels->h <= 0) {
        continue;
      }
      sampler = {static_cast<const std::uint8_t*>(pixels->pixels), pixels->pitch, pixels->w, pixels->h};
      texture = &sampler;
    }
    std::size_t end = std::min(batch.first + batch.count, vertices.size());
    for (std::size_t i = batch.first; i + 3 <= end; i += 3) {
      DrawTriangle(target, &vertices[i], &vertices[i + 1], &vertices[i + 2], texture, batch.isBlended);
    }
  }
}

}  // namespace platform
