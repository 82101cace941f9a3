#include "platform/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

struct Vert {
  float x, y;
  float c[4];  // r, g, b, a in 0..255
  float u, v;
};

// a / 255 for a in 0..65025, exact for products of two bytes.
inline std::uint32_t Div255(std::uint32_t a) { return (a + 1 + (a >> 8)) >> 8; }

// One pixel of src (0x00RRGGBB) over dst with alpha a: red and blue in one multiply, green in
// another.
inline std::uint32_t BlendLanes(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
  std::uint32_t inv = 255 - a;
  std::uint32_t rb = (src & 0xFF00FF) * a + (dst & 0xFF00FF) * inv;
  std::uint32_t g = (src & 0x00FF00) * a + (dst & 0x00FF00) * inv;
  rb = ((rb + 0x010001 + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  g = ((g + 0x000100 + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
  return rb | g;
}

// Blends one colour over a run of pixels: red and blue ride together in one 32-bit multiply,
// green in another; with SSE2, four pixels at a time in 16-bit lanes (the same arithmetic).
inline void BlendRun(std::uint32_t* row, int x0, int x1, std::uint32_t xrgb, std::uint32_t a) {
  int x = x0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - a));
  const __m128i one = _mm_set1_epi16(1);
  __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(xrgb)), zero);
  src = _mm_mullo_epi16(src, alpha);  // both halves hold the same pixel
  for (; x + 4 <= x1; x += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inverse), src);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inverse), src);
    // v / 255 as (v + 1 + (v >> 8)) >> 8.
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
    __m128i packed = _mm_packus_epi16(lo, hi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(packed, _mm_set1_epi32(0x00FFFFFF)));
  }
#endif
  for (; x < x1; ++x) {
    row[x] = BlendLanes(row[x], xrgb, a);
  }
}

// ceil for the pixel ranges a frame uses (the context clips geometry to a guard band a few
// thousand pixels around the screen); the library call costs more than the span it starts.
inline int CeilToInt(float v) {
  int i = static_cast<int>(v);
  return static_cast<float>(i) < v ? i + 1 : i;
}

inline std::uint32_t ToByte(float v) {
  int i = static_cast<int>(v + 0.5f);
  return static_cast<std::uint32_t>(std::clamp(i, 0, 255));
}

// Attribute planes: value(x, y) = base + dx * (x - x0) + dy * (y - y0).
struct Plane {
  float base, dx, dy;
  float At(float x, float y, float x0, float y0) const { return base + dx * (x - x0) + dy * (y - y0); }
};

Plane MakePlane(const Vert& p0, const Vert& p1, const Vert& p2, float a0, float a1, float a2, float invDet) {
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
};

void DrawTriangle(const Target& target, Vert a, Vert b, Vert c, const Sampler* texture, bool isBlended) {
  // Sort by y: a top, c bottom.
  if (b.y < a.y) std::swap(a, b);
  if (c.y < b.y) std::swap(b, c);
  if (b.y < a.y) std::swap(a, b);
  float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::abs(det) > 1e-6f)) {
    return;
  }
  int yStart = std::max(CeilToInt(a.y - 0.5f), target.clipY0);
  int yEnd = std::min(CeilToInt(c.y - 0.5f), target.clipY1);
  if (yStart >= yEnd) {
    return;
  }
  float invDet = 1.0f / det;
  Plane col[4];
  for (int k = 0; k < 4; ++k) {
    col[k] = MakePlane(a, b, c, a.c[k], b.c[k], c.c[k], invDet);
  }
  Plane pu{}, pv{};
  if (texture != nullptr) {
    pu = MakePlane(a, b, c, a.u, b.u, c.u, invDet);
    pv = MakePlane(a, b, c, a.v, b.v, c.v, invDet);
  }
  bool isFlat = a.c[0] == b.c[0] && a.c[0] == c.c[0] && a.c[1] == b.c[1] && a.c[1] == c.c[1] && a.c[2] == b.c[2] &&
                a.c[2] == c.c[2] && a.c[3] == b.c[3] && a.c[3] == c.c[3];
  // Colour that changes by less than a step across the widest row: one colour per row.
  float width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
  bool isRowConstant = isFlat || (std::abs(col[0].dx) * width < 0.5f && std::abs(col[1].dx) * width < 0.5f &&
                                  std::abs(col[2].dx) * width < 0.5f && std::abs(col[3].dx) * width < 0.5f);
  // With y down, a positive cross product of (b - a, c - a) puts b right of the long edge a-c.
  bool isMiddleLeft = det < 0.0f;
  std::uint32_t flatRgb = 0;
  std::uint32_t flatAlpha = 255;
  if (isFlat) {
    flatRgb = (ToByte(a.c[0]) << 16) | (ToByte(a.c[1]) << 8) | ToByte(a.c[2]);
    flatAlpha = isBlended ? ToByte(a.c[3]) : 255;
    if (flatAlpha == 0 && texture == nullptr) {
      return;
    }
  }
  float longSlope = (c.x - a.x) / (c.y - a.y);
  float topSlope = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.0f;
  float bottomSlope = c.y > b.y ? (c.x - b.x) / (c.y - b.y) : 0.0f;
  for (int y = yStart; y < yEnd; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    float xLong = a.x + (yc - a.y) * longSlope;
    float xShort = yc < b.y ? a.x + (yc - a.y) * topSlope : b.x + (yc - b.y) * bottomSlope;
    float xl = isMiddleLeft ? xShort : xLong;
    float xr = isMiddleLeft ? xLong : xShort;
    int x0 = std::max(CeilToInt(xl - 0.5f), target.clipX0);
    int x1 = std::min(CeilToInt(xr - 0.5f), target.clipX1);
    if (x0 >= x1) {
      continue;
    }
    std::uint32_t* row = target.Row(y);
    float xc = static_cast<float>(x0) + 0.5f;
    if (texture == nullptr && isFlat) {
      if (flatAlpha >= 255) {
        std::fill(row + x0, row + x1, flatRgb);
      } else {
        BlendRun(row, x0, x1, flatRgb, flatAlpha);
      }
      continue;
    }
    if (texture == nullptr && isRowConstant) {
      std::uint32_t r = ToByte(col[0].At(xc, yc, a.x, a.y));
      std::uint32_t g = ToByte(col[1].At(xc, yc, a.x, a.y));
      std::uint32_t bl = ToByte(col[2].At(xc, yc, a.x, a.y));
      std::uint32_t al = isBlended ? ToByte(col[3].At(xc, yc, a.x, a.y)) : 255;
      if (al >= 255) {
        std::fill(row + x0, row + x1, (r << 16) | (g << 8) | bl);
      } else if (al > 0) {
        BlendRun(row, x0, x1, (r << 16) | (g << 8) | bl, al);
      }
      continue;
    }
    // Colour steps along the row in 16.16 fixed point.
    auto fixed = [](float v) { return static_cast<std::int32_t>(std::clamp(v, -1.0f, 256.0f) * 65536.0f); };
    auto fixedStep = [](float v) { return static_cast<std::int32_t>(std::clamp(v, -256.0f, 256.0f) * 65536.0f); };
    auto byteOf = [](std::int32_t v) { return static_cast<std::uint32_t>(std::clamp((v + 32768) >> 16, 0, 255)); };
    std::int32_t cr = fixed(col[0].At(xc, yc, a.x, a.y)), cg = fixed(col[1].At(xc, yc, a.x, a.y));
    std::int32_t cb = fixed(col[2].At(xc, yc, a.x, a.y)), ca = fixed(col[3].At(xc, yc, a.x, a.y));
    std::int32_t dr = isRowConstant ? 0 : fixedStep(col[0].dx), dg = isRowConstant ? 0 : fixedStep(col[1].dx);
    std::int32_t db = isRowConstant ? 0 : fixedStep(col[2].dx), da = isRowConstant ? 0 : fixedStep(col[3].dx);
    if (texture == nullptr && !isBlended) {
      // Opaque shading: the centre of a covered pixel is inside the triangle, so the colour is
      // a blend of the corners' and stays in range.
      for (int x = x0; x < x1; ++x) {
        row[x] = (static_cast<std::uint32_t>((cr + 32768) >> 16) << 16 & 0xFF0000) |
                 (static_cast<std::uint32_t>((cg + 32768) >> 16) << 8 & 0x00FF00) |
                 (static_cast<std::uint32_t>((cb + 32768) >> 16) & 0x0000FF);
        cr += dr; cg += dg; cb += db;
      }
      continue;
    }
    if (texture == nullptr) {
      for (int x = x0; x < x1; ++x) {
        std::uint32_t al = byteOf(ca);
        std::uint32_t r = byteOf(cr), g = byteOf(cg), bl = byteOf(cb);
        row[x] = al >= 255 ? (r << 16) | (g << 8) | bl : BlendLanes(row[x], (r << 16) | (g << 8) | bl, al);
        cr += dr; cg += dg; cb += db; ca += da;
      }
      continue;
    }
    // Texture coordinates in texels, 16.16.
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    auto texelFixed = [](float v) { return static_cast<std::int64_t>(std::clamp(v, -1e6f, 1e6f) * 65536.0f); };
    std::int64_t u = texelFixed(pu.At(xc, yc, a.x, a.y) * tw), v = texelFixed(pv.At(xc, yc, a.x, a.y) * th);
    std::int64_t du = texelFixed(pu.dx * tw), dv = texelFixed(pv.dx * th);
    const int maxX = texture->width - 1, maxY = texture->height - 1;
    if (isRowConstant) {
      // Labels and pictures: one tint for the whole row.
      std::uint32_t tr = byteOf(cr), tg = byteOf(cg), tb = byteOf(cb), ta0 = byteOf(ca);
      bool isWhite = tr == 255 && tg == 255 && tb == 255;
      for (int x = x0; x < x1; ++x) {
        int tx = std::clamp(static_cast<int>(u >> 16), 0, maxX);
        int ty = std::clamp(static_cast<int>(v >> 16), 0, maxY);
        u += du;
        v += dv;
        std::uint32_t texel = reinterpret_cast<const std::uint32_t*>(texture->pixels + static_cast<std::ptrdiff_t>(ty) * texture->pitch)[tx];
        std::uint32_t al = Div255((texel >> 24) * ta0);
        if (al == 0) {
          continue;
        }
        std::uint32_t rgb = isWhite ? texel & 0xFFFFFF
                                    : (Div255(((texel >> 16) & 0xFF) * tr) << 16) | (Div255(((texel >> 8) & 0xFF) * tg) << 8) |
                                          Div255((texel & 0xFF) * tb);
        row[x] = al >= 255 ? rgb : BlendLanes(row[x], rgb, al);
      }
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      int tx = std::clamp(static_cast<int>(u >> 16), 0, maxX);
      int ty = std::clamp(static_cast<int>(v >> 16), 0, maxY);
      std::uint32_t texel = reinterpret_cast<const std::uint32_t*>(texture->pixels + static_cast<std::ptrdiff_t>(ty) * texture->pitch)[tx];
      std::uint32_t ta = texel >> 24;
      if (ta != 0) {
        std::uint32_t al = Div255(ta * byteOf(ca));
        std::uint32_t rgb = (Div255(((texel >> 16) & 0xFF) * byteOf(cr)) << 16) |
                            (Div255(((texel >> 8) & 0xFF) * byteOf(cg)) << 8) | Div255((texel & 0xFF) * byteOf(cb));
        if (al >= 255) {
          row[x] = rgb;
        } else if (al > 0) {
          row[x] = BlendLanes(row[x], rgb, al);
        }
      }
      u += du; v += dv;
      cr += dr; cg += dg; cb += db; ca += da;
    }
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
      Vert v[3];
      for (int k = 0; k < 3; ++k) {
        const ScreenVertex& s = vertices[i + static_cast<std::size_t>(k)];
        v[k] = {s.x, s.y, {static_cast<float>(s.r), static_cast<float>(s.g), static_cast<float>(s.b), static_cast<float>(s.a)}, s.u, s.v};
      }
      DrawTriangle(target, v[0], v[1], v[2], texture, batch.isBlended);
    }
  }
}

}  // namespace platform
