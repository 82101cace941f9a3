#include "platform/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/BandWorkers.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

// The span kernels come in two forms that give the same bytes: plain C++ for any CPU, and SSE2
// (x86-64 always has it) doing four pixels at a time in 16-bit lanes. A run's last one to three
// pixels go through the same four-pixel step, and only the pixels of the run are written back.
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

// Four pixels (16-bit lanes in lo and hi) over the four in d.
inline __m128i BlendOver(__m128i d, __m128i lo, __m128i hi) {
  const __m128i zero = _mm_setzero_si128();
  lo = Over(_mm_unpacklo_epi8(d, zero), lo, SpreadAlpha(lo));
  hi = Over(_mm_unpackhi_epi8(d, zero), hi, SpreadAlpha(hi));
  return _mm_and_si128(_mm_packus_epi16(lo, hi), RgbMask());
}

// All bits of the first n of four pixels.
inline __m128i FirstPixels(int n) {
  alignas(16) static const std::int32_t kMasks[4][4] = {{0, 0, 0, 0}, {-1, 0, 0, 0}, {-1, -1, 0, 0}, {-1, -1, -1, 0}};
  return _mm_load_si128(reinterpret_cast<const __m128i*>(kMasks[n]));
}
#endif

// Runs [x0, x1) of a row rowWidth pixels wide four pixels at a time: group(d) gets the four
// pixels there and gives their new values. The last one to three pixels go through group too,
// with the pixels past the run written back unchanged (or, at the row's right end, through a
// copy). Without SSE2, pixel(pointer) does one pixel at a time.
template <typename Group, typename Pixel>
inline void ForEachGroup(std::uint32_t* row, int x0, int x1, int rowWidth, Group&& group, Pixel&& pixel) {
#if defined(__SSE2__)
  (void)pixel;
  int x = x0;
  for (; x + 4 <= x1; x += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(row + x);
    _mm_storeu_si128(p, group(_mm_loadu_si128(p)));
  }
  int rest = x1 - x;
  if (rest > 0) {
    if (x + 4 <= rowWidth) {
      __m128i* p = reinterpret_cast<__m128i*>(row + x);
      __m128i d = _mm_loadu_si128(p);
      __m128i keep = FirstPixels(rest);
      _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(keep, group(d)), _mm_andnot_si128(keep, d)));
    } else {
      std::uint32_t copy[4] = {row[x], 0, 0, 0};
      if (rest > 1) copy[1] = row[x + 1];
      if (rest > 2) copy[2] = row[x + 2];
      __m128i* p = reinterpret_cast<__m128i*>(copy);
      _mm_storeu_si128(p, group(_mm_loadu_si128(p)));
      row[x] = copy[0];
      if (rest > 1) row[x + 1] = copy[1];
      if (rest > 2) row[x + 2] = copy[2];
    }
  }
#else
  (void)group;
  (void)rowWidth;
  for (int x = x0; x < x1; ++x) {
    pixel(row + x);
  }
#endif
}

inline void FillRun(std::uint32_t* row, int x0, int x1, int rowWidth, std::uint32_t xrgb) {
#if defined(__SSE2__)
  const __m128i value = _mm_set1_epi32(static_cast<int>(xrgb));
  auto group = [&](__m128i) { return value; };
#else
  auto group = [](int) { return 0; };
#endif
  ForEachGroup(row, x0, x1, rowWidth, group, [&](std::uint32_t* p) { *p = xrgb; });
}

// One colour blended over a run.
inline void BlendRun(std::uint32_t* row, int x0, int x1, int rowWidth, std::uint32_t xrgb, std::uint32_t a) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - a));
  // src * a, both halves holding the same pixel.
  const __m128i src = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(xrgb)), zero),
                                      _mm_set1_epi16(static_cast<short>(a)));
  auto group = [&](__m128i d) {
    __m128i lo = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inverse), src));
    __m128i hi = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inverse), src));
    return _mm_and_si128(_mm_packus_epi16(lo, hi), RgbMask());
  };
#else
  auto group = [](int) { return 0; };
#endif
  ForEachGroup(row, x0, x1, rowWidth, group, [&](std::uint32_t* p) { *p = BlendLanes(*p, xrgb, a); });
}

// Channels of a pixel in memory order: blue, green, red, alpha.
struct Channels {
  std::uint32_t v[4];
};

// Pixels whose colour steps along the row: start and step per channel in 16.16 fixed point,
// each pixel rounded and clamped to bytes. Opaque runs ignore the alpha channel.
template <bool kIsBlended>
void ShadeRun(std::uint32_t* row, int x0, int x1, int rowWidth, Channels start, Channels step) {
#if defined(__SSE2__)
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(step.v));
  const __m128i d4 = _mm_slli_epi32(d, 2);
  __m128i p0 = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(start.v)), _mm_set1_epi32(32768));
  __m128i p1 = _mm_add_epi32(p0, d);
  __m128i p2 = _mm_add_epi32(p1, d);
  __m128i p3 = _mm_add_epi32(p2, d);
  auto group = [&](__m128i dst) {
    __m128i lo = _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16));
    __m128i hi = _mm_packs_epi32(_mm_srai_epi32(p2, 16), _mm_srai_epi32(p3, 16));
    p0 = _mm_add_epi32(p0, d4);
    p1 = _mm_add_epi32(p1, d4);
    p2 = _mm_add_epi32(p2, d4);
    p3 = _mm_add_epi32(p3, d4);
    if constexpr (kIsBlended) {
      return BlendOver(dst, ClampToByte16(lo), ClampToByte16(hi));
    } else {
      (void)dst;
      return _mm_and_si128(_mm_packus_epi16(lo, hi), RgbMask());
    }
  };
#else
  auto group = [](int) { return 0; };
#endif
  ForEachGroup(row, x0, x1, rowWidth, group, [&](std::uint32_t* p) {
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
    Channels out;
#if defined(__SSE2__)
    // FixedOf on all four: the same clamp, scale and truncation.
    __m128 v = _mm_add_ps(_mm_loadu_ps(base), _mm_mul_ps(_mm_loadu_ps(dx), _mm_set1_ps(ox)));
    v = _mm_add_ps(v, _mm_mul_ps(_mm_loadu_ps(dy), _mm_set1_ps(oy)));
    v = _mm_max_ps(_mm_min_ps(v, _mm_set1_ps(256.0f)), _mm_set1_ps(-1.0f));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out.v), _mm_cvttps_epi32(_mm_mul_ps(v, _mm_set1_ps(65536.0f))));
#else
    float v[4];
    At(ox, oy, v);
    for (int k = 0; k < 4; ++k) {
      out.v[k] = FixedOf(v[k]);
    }
#endif
    return out;
  }
  Channels FixedSteps() const {
    return {{FixedStepOf(dx[0]), FixedStepOf(dx[1]), FixedStepOf(dx[2]), FixedStepOf(dx[3])}};
  }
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
  int width;
  int clipX0, clipY0, clipX1, clipY1;  // exclusive ends
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
  }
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
void TextureRun(std::uint32_t* row, int x0, int x1, int rowWidth, const Sampler& texture, std::int64_t u,
                std::int64_t v, std::int64_t du, std::int64_t dv, Channels tint) {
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
  auto group = [&](__m128i dst) {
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
      return dst;
    }
    return BlendOver(dst, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), tints)),
                     Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), tints)));
  };
#else
  auto group = [](int) { return 0; };
#endif
  ForEachGroup(row, x0, x1, rowWidth, group, [&](std::uint32_t* p) {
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

// A triangle's edges, vertices sorted top to bottom, and the rows it covers inside the clip.
struct Edges {
  const ScreenVertex *a, *b, *c;
  float det;
  int yStart, yEnd;
  bool isMiddleLeft;
  float longSlope, topSlope, bottomSlope;

  // False for a triangle that covers no pixel centre (degenerate or outside the clip's rows).
  bool Set(const ScreenVertex* p, const ScreenVertex* q, const ScreenVertex* r, const Target& target) {
    if (q->y < p->y) std::swap(p, q);
    if (r->y < q->y) std::swap(q, r);
    if (q->y < p->y) std::swap(p, q);
    a = p;
    b = q;
    c = r;
    det = (b->x - a->x) * (c->y - a->y) - (c->x - a->x) * (b->y - a->y);
    if (!(std::abs(det) > 1e-6f)) {
      return false;
    }
    yStart = std::max(CeilToInt(a->y - 0.5f), target.clipY0);
    yEnd = std::min(CeilToInt(c->y - 0.5f), target.clipY1);
    // With y down, a positive cross product of (b - a, c - a) puts b right of the long edge a-c.
    isMiddleLeft = det < 0.0f;
    longSlope = (c->x - a->x) / (c->y - a->y);
    topSlope = b->y > a->y ? (b->x - a->x) / (b->y - a->y) : 0.0f;
    bottomSlope = c->y > b->y ? (c->x - b->x) / (c->y - b->y) : 0.0f;
    return yStart < yEnd;
  }

  // The pixels [x0[k], x1[k]) of rows y + k for k < n (empty where x1 <= x0). The arrays hold n
  // rounded up to four.
  void Rows(const Target& target, int y, int n, std::int32_t* x0, std::int32_t* x1) const {
    int k = 0;
#if defined(__SSE2__)
    // Four rows at a time, with the same float operations as the row-by-row loop below.
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 ax = _mm_set1_ps(a->x), ay = _mm_set1_ps(a->y), bx = _mm_set1_ps(b->x), by = _mm_set1_ps(b->y);
    const __m128 slopeLong = _mm_set1_ps(longSlope), slopeTop = _mm_set1_ps(topSlope),
                 slopeBottom = _mm_set1_ps(bottomSlope);
    const __m128i clipLeft = _mm_set1_epi32(target.clipX0), clipRight = _mm_set1_epi32(target.clipX1);
    auto ceilMinusHalf = [&](__m128 v) {
      __m128 t = _mm_sub_ps(v, half);
      __m128i i = _mm_cvttps_epi32(t);
      return _mm_sub_epi32(i, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(i), t)));
    };
    for (; k < n; k += 4) {
      int row = y + k;
      __m128 yc = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(row, row + 1, row + 2, row + 3)), half);
      __m128 fromA = _mm_sub_ps(yc, ay);
      __m128 xLong = _mm_add_ps(ax, _mm_mul_ps(fromA, slopeLong));
      __m128 xTop = _mm_add_ps(ax, _mm_mul_ps(fromA, slopeTop));
      __m128 xBottom = _mm_add_ps(bx, _mm_mul_ps(_mm_sub_ps(yc, by), slopeBottom));
      __m128 isTop = _mm_cmplt_ps(yc, by);
      __m128 xShort = _mm_or_ps(_mm_and_ps(isTop, xTop), _mm_andnot_ps(isTop, xBottom));
      __m128i left = ceilMinusHalf(isMiddleLeft ? xShort : xLong);
      __m128i right = ceilMinusHalf(isMiddleLeft ? xLong : xShort);
      __m128i leftOut = _mm_cmpgt_epi32(clipLeft, left);
      left = _mm_or_si128(_mm_and_si128(leftOut, clipLeft), _mm_andnot_si128(leftOut, left));
      __m128i rightOut = _mm_cmpgt_epi32(right, clipRight);
      right = _mm_or_si128(_mm_and_si128(rightOut, clipRight), _mm_andnot_si128(rightOut, right));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(x0 + k), left);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(x1 + k), right);
    }
#endif
    for (; k < n; ++k) {
      float yc = static_cast<float>(y + k) + 0.5f;
      float xLong = a->x + (yc - a->y) * longSlope;
      float xShort = yc < b->y ? a->x + (yc - a->y) * topSlope : b->x + (yc - b->y) * bottomSlope;
      float xl = isMiddleLeft ? xShort : xLong;
      float xr = isMiddleLeft ? xLong : xShort;
      x0[k] = std::max(CeilToInt(xl - 0.5f), target.clipX0);
      x1[k] = std::min(CeilToInt(xr - 0.5f), target.clipX1);
    }
  }
};

using Span = SoftwareRasterizer::Span;

// Draws the visible spans of a triangle. A span's colour and texture coordinates are those the
// whole row would have at that pixel, so a partly hidden row looks as if it were drawn whole.
void DrawTriangle(const Target& target, const Edges& edges, const Sampler* texture, bool isBlended, const Span* spans,
                  std::size_t spanCount) {
  const ScreenVertex *a = edges.a, *b = edges.b, *c = edges.c;
  const float ax = a->x, ay = a->y;
  auto forEachSpan = [&](auto&& draw) {
    for (std::size_t i = 0; i < spanCount; ++i) {
      const Span& s = spans[i];
      draw(target.Row(s.y), s.x0, s.x1, static_cast<float>(s.from) + 0.5f, static_cast<float>(s.y) + 0.5f,
           static_cast<std::uint32_t>(s.x0 - s.from));
    }
  };
  bool isFlat = a->r == b->r && a->r == c->r && a->g == b->g && a->g == c->g && a->b == b->b && a->b == c->b &&
                a->a == b->a && a->a == c->a;
  float invDet = 1.0f / edges.det;
  ColorPlanes planes{};
  bool isRowConstant = isFlat;
  if (!isFlat) {
    const std::uint8_t ScreenVertex::*channel[4] = {&ScreenVertex::b, &ScreenVertex::g, &ScreenVertex::r,
                                                    &ScreenVertex::a};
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
  const int width = target.width;
  // The channels at the span's first pixel, stepped from the row's first.
  auto shadeStart = [&](float xc, float yc, std::uint32_t skip, const Channels& step) {
    Channels start = planes.FixedAt(xc - ax, yc - ay);
    if (skip != 0) {
      for (int k = 0; k < 4; ++k) {
        start.v[k] += skip * step.v[k];
      }
    }
    return start;
  };

  if (texture == nullptr) {
    if (isFlat) {
      std::uint32_t rgb = (std::uint32_t{a->r} << 16) | (std::uint32_t{a->g} << 8) | a->b;
      std::uint32_t alpha = isBlended ? a->a : 255;
      if (alpha >= 255) {
        forEachSpan(
            [&](std::uint32_t* row, int x0, int x1, float, float, std::uint32_t) { FillRun(row, x0, x1, width, rgb); });
      } else if (alpha > 0) {
        forEachSpan([&](std::uint32_t* row, int x0, int x1, float, float, std::uint32_t) {
          BlendRun(row, x0, x1, width, rgb, alpha);
        });
      }
    } else if (isRowConstant) {
      forEachSpan([&](std::uint32_t* row, int x0, int x1, float xc, float yc, std::uint32_t) {
        float v[4];
        planes.At(xc - ax, yc - ay, v);
        std::uint32_t rgb = (ToByte(v[2]) << 16) | (ToByte(v[1]) << 8) | ToByte(v[0]);
        std::uint32_t alpha = isBlended ? ToByte(v[3]) : 255;
        if (alpha >= 255) {
          FillRun(row, x0, x1, width, rgb);
        } else if (alpha > 0) {
          BlendRun(row, x0, x1, width, rgb, alpha);
        }
      });
    } else {
      Channels step = planes.FixedSteps();
      if (isBlended) {
        forEachSpan([&](std::uint32_t* row, int x0, int x1, float xc, float yc, std::uint32_t skip) {
          ShadeRun<true>(row, x0, x1, width, shadeStart(xc, yc, skip, step), step);
        });
      } else {
        forEachSpan([&](std::uint32_t* row, int x0, int x1, float xc, float yc, std::uint32_t skip) {
          ShadeRun<false>(row, x0, x1, width, shadeStart(xc, yc, skip, step), step);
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
  auto startUv = [&](float xc, float yc, std::uint32_t skip, std::int64_t& u, std::int64_t& v) {
    u = texelFixed(pu.At(xc, yc, ax, ay) * tw) + static_cast<std::int64_t>(skip) * du;
    v = texelFixed(pv.At(xc, yc, ax, ay) * th) + static_cast<std::int64_t>(skip) * dv;
  };
  if (isFlat) {
    Channels tint{{a->b, a->g, a->r, a->a}};
    forEachSpan([&](std::uint32_t* row, int x0, int x1, float xc, float yc, std::uint32_t skip) {
      std::int64_t u, v;
      startUv(xc, yc, skip, u, v);
      TextureRun(row, x0, x1, width, *texture, u, v, du, dv, tint);
    });
  } else if (isRowConstant) {
    // Labels and pictures under a fade: one tint for the whole row.
    forEachSpan([&](std::uint32_t* row, int x0, int x1, float xc, float yc, std::uint32_t skip) {
      std::int64_t u, v;
      startUv(xc, yc, skip, u, v);
      Channels tint = planes.FixedAt(xc - ax, yc - ay);
      for (auto& channel : tint.v) {
        channel = FixedToByte(channel);
      }
      TextureRun(row, x0, x1, width, *texture, u, v, du, dv, tint);
    });
  } else {
    Channels step = planes.FixedSteps();
    forEachSpan([&](std::uint32_t* row, int x0, int x1, float xc, float yc, std::uint32_t skip) {
      std::int64_t u, v;
      startUv(xc, yc, skip, u, v);
      TextureShadeRun(row, x0, x1, *texture, u, v, du, dv, shadeStart(xc, yc, skip, step), step);
    });
  }
}

}  // namespace

void SoftwareRasterizer::RowCover::Insert(int first, int x0, int x1) {
  // Runs before first end left of [x0, x1) without touching it; the touching ones merge with it.
  // The moves below run over the whole (tiny) arrays so they stay plain register moves.
  int last = first;
  int l = x0, r = x1;
  while (last < count && left[last] <= x1) {
    l = std::min<int>(l, left[last]);
    r = std::max<int>(r, right[last]);
    ++last;
  }
  auto removeAt = [&](int at) {
    for (int k = 0; k + 1 < kRuns; ++k) {
      if (k >= at) {
        left[k] = left[k + 1];
        right[k] = right[k + 1];
      }
    }
    --count;
  };
  if (last > first) {
    // The merged run takes the first touching one's place; the other touching ones go.
    left[first] = static_cast<std::int16_t>(l);
    right[first] = static_cast<std::int16_t>(r);
    for (int k = last - 1; k > first; --k) {
      removeAt(k);
    }
    return;
  }
  if (count == kRuns) {
    // Full: the shortest run makes room. The new one goes in even when it is shorter still, so
    // that the next strips of its shape, which touch it, can grow it.
    int shortest = 0;
    for (int k = 1; k < kRuns; ++k) {
      if (right[k] - left[k] < right[shortest] - left[shortest]) {
        shortest = k;
      }
    }
    removeAt(shortest);
    if (shortest < first) {
      --first;
    }
  }
  for (int k = kRuns - 1; k > 0; --k) {
    if (k > first) {
      left[k] = left[k - 1];
      right[k] = right[k - 1];
    }
  }
  left[first] = static_cast<std::int16_t>(l);
  right[first] = static_cast<std::int16_t>(r);
  ++count;
}

void SoftwareRasterizer::Clear(SDL_Surface* target, std::uint32_t xrgb) {
  if (target == nullptr) {
    return;
  }
  SDL_FillRect(target, nullptr, xrgb);
}

struct SoftwareRasterizer::Frame {
  const std::vector<DrawBatch>* batches;
  const std::vector<Target>* targets;
  const std::vector<Sampler>* samplers;
  const std::vector<Edges>* edges;  // of each triangle
  int width;
};

SoftwareRasterizer::SoftwareRasterizer(int threads) : workers(std::make_unique<BandWorkers>(threads)) {}

SoftwareRasterizer::~SoftwareRasterizer() = default;

int SoftwareRasterizer::threadCount() const { return workers->threadCount(); }

void SoftwareRasterizer::Draw(const RenderContext& context, SDL_Surface* surface) {
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || surface->w <= 0 || surface->h <= 0 ||
      surface->w > 16384 || surface->h > 16384) {
    return;
  }
  const auto& vertices = context.vertices();
  const auto& batches = context.batches();
  std::vector<Target> targets;
  std::vector<Sampler> samplers;
  std::vector<Edges> edgeList;
  targets.reserve(batches.size());
  samplers.reserve(batches.size());
  triangles.clear();
  for (std::uint32_t index = 0; index < batches.size(); ++index) {
    const DrawBatch& batch = batches[index];
    Target target{static_cast<std::uint8_t*>(surface->pixels),
                  surface->pitch,
                  surface->w,
                  std::max(batch.clip.x, 0),
                  std::max(batch.clip.y, 0),
                  std::min(batch.clip.x + batch.clip.z, surface->w),
                  std::min(batch.clip.y + batch.clip.w, surface->h)};
    Sampler sampler;
    bool isDrawn = target.clipX0 < target.clipX1 && target.clipY0 < target.clipY1;
    if (isDrawn && batch.texture != nullptr) {
      SDL_Surface* pixels = batch.texture->surface();
      isDrawn = pixels != nullptr && pixels->w > 0 && pixels->h > 0;
      if (isDrawn) {
        sampler = {static_cast<const std::uint8_t*>(pixels->pixels), pixels->pitch, pixels->w, pixels->h};
      }
    }
    targets.push_back(target);
    samplers.push_back(sampler);
    if (!isDrawn) {
      continue;
    }
    std::size_t end = std::min(batch.first + batch.count, vertices.size());
    for (std::size_t i = batch.first; i + 3 <= end; i += 3) {
      const ScreenVertex* v = &vertices[i];
      if (batch.isBlended && batch.texture == nullptr && v[0].a == 0 && v[1].a == 0 && v[2].a == 0) {
        continue;  // nothing to see
      }
      Edges edges;
      if (!edges.Set(&v[0], &v[1], &v[2], target)) {
        continue;
      }
      triangles.push_back({index, static_cast<std::uint32_t>(i), edges.yStart, edges.yEnd});
      edgeList.push_back(edges);
    }
  }

  // Rows are independent (a pixel's coverage and colour depend on its own row only), so bands of
  // rows are drawn on their own threads; several bands per thread even out sky against ground.
  const int height = surface->h;
  const int threads = workers->threadCount();
  const int bandCount = threads == 1 ? 1 : std::min(threads * 2, std::max(1, height / 16));
  if (bands.size() < static_cast<std::size_t>(bandCount)) {
    bands.resize(static_cast<std::size_t>(bandCount));
  }
  const Frame frame{&batches, &targets, &samplers, &edgeList, surface->w};
  workers->Run(bandCount, [&](int band) {
    const int y0 = static_cast<int>(static_cast<std::int64_t>(height) * band / bandCount);
    const int y1 = static_cast<int>(static_cast<std::int64_t>(height) * (band + 1) / bandCount);
    DrawBand(frame, bands[static_cast<std::size_t>(band)], y0, y1);
  });
}

void SoftwareRasterizer::DrawBand(const Frame& frame, Band& band, int bandY0, int bandY1) const {
  const auto& batches = *frame.batches;
  const auto& targets = *frame.targets;
  const auto& samplers = *frame.samplers;
  const auto& edgeList = *frame.edges;
  const int width = frame.width;
  const int rows = bandY1 - bandY0;
  band.cover.assign(static_cast<std::size_t>(rows), RowCover{});
  band.hiddenRows.assign(static_cast<std::size_t>(rows + 63) / 64, 0);
  band.drawn.clear();
  std::size_t spanCount = 0;  // spans is a buffer that only grows
  // Rows relative to the band's top.
  auto hide = [&](int r) { band.hiddenRows[static_cast<std::size_t>(r) >> 6] |= std::uint64_t{1} << (r & 63); };
  // The first row of [from, to) not hidden, else to.
  auto firstShown = [&](int from, int to) {
    for (int y = from; y < to;) {
      std::uint64_t shown = ~band.hiddenRows[static_cast<std::size_t>(y) >> 6] >> (y & 63);
      if (shown != 0) {
        return std::min(to, y + std::countr_zero(shown));
      }
      y = (y | 63) + 1;
    }
    return to;
  };
  // One past the last row of [from, to) not hidden, else from.
  auto lastShownEnd = [&](int from, int to) {
    for (int y = to - 1; y >= from;) {
      std::uint64_t shown = ~band.hiddenRows[static_cast<std::size_t>(y) >> 6] << (63 - (y & 63));
      if (shown != 0) {
        return std::max(from, y - std::countl_zero(shown) + 1);
      }
      y = (y & ~63) - 1;
    }
    return from;
  };

  // Last triangle first: what is already covered cannot show, and what an opaque triangle
  // covers hides everything drawn before it.
  for (auto t = triangles.rbegin(); t != triangles.rend(); ++t) {
    if (t->yEnd <= bandY0 || t->yStart >= bandY1) {
      continue;
    }
    const DrawBatch& batch = batches[t->batch];
    const Target& target = targets[t->batch];
    const Edges& edges = edgeList[static_cast<std::size_t>(t.base() - 1 - triangles.begin())];
    const bool isOpaque = !batch.isBlended && batch.texture == nullptr;
    // Whole rows already painted over at either end are not even walked.
    int rowStart = firstShown(std::max(edges.yStart, bandY0) - bandY0, std::min(edges.yEnd, bandY1) - bandY0);
    int rowEnd = lastShownEnd(rowStart, std::min(edges.yEnd, bandY1) - bandY0);
    if (rowStart >= rowEnd) {
      continue;
    }
    std::size_t needed = spanCount + static_cast<std::size_t>(rowEnd - rowStart) * (RowCover::kRuns + 1);
    if (needed > band.spans.size()) {
      band.spans.resize(std::max(needed, 2 * band.spans.size()));
    }
    Span* out = band.spans.data() + spanCount;
    constexpr int kChunk = 64;
    alignas(16) std::int32_t rowX0[kChunk], rowX1[kChunk];
    for (int r0 = rowStart; r0 < rowEnd; r0 += kChunk) {
      int n = std::min(kChunk, rowEnd - r0);
      edges.Rows(target, bandY0 + r0, n, rowX0, rowX1);
      for (int k = 0; k < n; ++k) {
        int x0 = rowX0[k], x1 = rowX1[k];
        if (x0 >= x1) {
          continue;
        }
        int r = r0 + k;
        RowCover& row = band.cover[static_cast<std::size_t>(r)];
        auto y16 = static_cast<std::int16_t>(bandY0 + r), from = static_cast<std::int16_t>(x0);
        if (row.count == 0) {
          *out++ = {y16, from, from, static_cast<std::int16_t>(x1)};
          if (isOpaque) {
            row.count = 1;
            row.left[0] = from;
            row.right[0] = static_cast<std::int16_t>(x1);
            if (x0 <= 0 && x1 >= width) {
              hide(r);
            }
          }
          continue;
        }
        if (row.count == 1 && row.left[0] <= x0 && row.right[0] >= x1) {
          continue;  // hidden
        }
        int cursor = x0;
        for (int c = 0; c < row.count && cursor < x1; ++c) {
          if (row.right[c] <= cursor) {
            continue;
          }
          if (row.left[c] >= x1) {
            break;
          }
          if (row.left[c] > cursor) {
            *out++ = {y16, from, static_cast<std::int16_t>(cursor), row.left[c]};
          }
          cursor = row.right[c];
        }
        if (cursor < x1) {
          *out++ = {y16, from, static_cast<std::int16_t>(cursor), static_cast<std::int16_t>(x1)};
        }
        if (isOpaque) {
          row.Add(x0, x1);
          if (row.count == 1 && row.left[0] <= 0 && row.right[0] >= width) {
            hide(r);
          }
        }
      }
    }
    std::size_t end = static_cast<std::size_t>(out - band.spans.data());
    if (end > spanCount) {
      band.drawn.push_back({static_cast<std::uint32_t>(t.base() - 1 - triangles.begin()),
                            static_cast<std::uint32_t>(spanCount), static_cast<std::uint32_t>(end - spanCount)});
    }
    spanCount = end;
  }

  // Then in draw order, first triangle first (the list was made last first).
  for (auto d = band.drawn.rbegin(); d != band.drawn.rend(); ++d) {
    const Triangle& t = triangles[d->triangle];
    const DrawBatch& batch = batches[t.batch];
    DrawTriangle(targets[t.batch], edgeList[d->triangle], batch.texture != nullptr ? &samplers[t.batch] : nullptr,
                 batch.isBlended, band.spans.data() + d->firstSpan, d->spanCount);
  }
}

}  // namespace platform
