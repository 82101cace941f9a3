/*
 * Turns triangles into pixel vertices and batches in the order they are submitted. BeginFrame
 * empties both lists, and a camera or screen pass then sets the viewport, the transform and the
 * projection that later triangles use. AddTriangles applies tint and texture wrapping, EmitLocal
 * moves the result into view space and cuts it at the near plane, and EmitProjected rejects,
 * batches and guards it in pixels. Pass state persists between calls, so a transform, tint or
 * texture offset must be set after the pass begins and before the triangles it applies to.
 */
#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace platform {
namespace {

// Screen-space guard band: SDL's rasteriser works in fixed point, so coordinates far outside the
// screen are clipped here first.
constexpr float kGuard = 2048.0f;
// A repeating texture is cut into this many cells per triangle at most.
constexpr int kMaxWrapCells = 4096;

// Rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128. Values outside 0 to 1 are
// clamped first, so a bright tint cannot wrap round.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// One Sutherland-Hodgman pass over poly[0..count): keeps the part where side(vertex) >= 0 and
// returns the new vertex count (at most N).
template <typename Vertex, std::size_t N, typename Side>
int ClipPass(Vertex (&poly)[N], int count, Side side) {
  // Cutting a convex polygon with one plane adds at most one corner, so a triangle after four
  // passes has at most 7. The capacity checks below keep the writes in bounds whatever comes in.
  constexpr int kCapacity = static_cast<int>(N);
  Vertex next[N];
  int m = 0;
  for (int a = 0; a < count; ++a) {
    const Vertex& p = poly[a];
    const Vertex& q = poly[(a + 1) % count];
    float dp = side(p);
    float dq = side(q);
    if (dp >= 0.0f && m < kCapacity) {
      next[m++] = p;
    }
    if ((dp >= 0.0f) != (dq >= 0.0f) && m < kCapacity) {
      // The signs differ here, so the divisor cannot be zero. With dp = 1 and dq = -3, t is 0.25:
      // the new corner lies a quarter of the way from p to q, with colour and texture coordinates
      // blended to match.
      float t = dp / (dp - dq);
      next[m++] = {p.p + (q.p - p.p) * t, p.c + (q.c - p.c) * t, p.uv + (q.uv - p.uv) * t};
    }
  }
  std::copy(next, next + m, poly);
  return m;
}

}  // namespace

// The screen size must be stored before BeginScreen, which takes its viewport from it. Coverage
// starts as false, so a frame that never declares an opaque first drawing still gets cleared.
void RenderContext::BeginFrame(glm::ivec2 screenSize, FontCache* fonts) {
  screen = screenSize;
  fontCache = fonts;
  out.clear();
  batchList.clear();
  isScreenCovered = false;
  BeginScreen();
}

void RenderContext::BeginCamera(const Camera& cam) {
  camera = &cam;
  isScreenPass = false;
  glm::vec4 r = cam.pixelRect();
  // The camera's rectangle counts y from the bottom, the view from the top. On a screen 600 high,
  // a rectangle at y 0 with height 200 starts at 600 - 0 - 200 = 400.
  SetView({r.x, static_cast<float>(screen.y) - r.y - r.w, r.z, r.w});
  worldToView = cam.WorldToCameraMatrix();
  localToView = worldToView;
  isOrthographic = cam.orthographic;
  float a = r.w > 0.0f ? r.z / r.w : 1.0f;
  if (isOrthographic) {
    // A size of nearly zero is replaced so that the divisions below stay finite.
    float size = std::abs(cam.orthographicSize) > 1e-6f ? cam.orthographicSize : 1e-6f;
    projX = 1.0f / (size * a);
    projY = 1.0f / size;
  } else {
    // The field of view is the vertical one. At 90 degrees tanHalf is 1, so projY is 1, and a
    // viewport twice as wide as high gets projX 0.5.
    float tanHalf = std::tan(glm::radians(std::clamp(cam.fieldOfView, 0.01f, 179.0f)) * 0.5f);
    projX = 1.0f / (tanHalf * a);
    projY = 1.0f / tanHalf;
  }
  const glm::vec2 clip = cam.clipRange();
  nearClip = clip.x;
  farClip = clip.y;
  tint = Color{};
  uvScale = glm::vec2(1.0f);
  uvOffset = glm::vec2(0.0f);
}

// The projection and clip distances of the last camera stay as they were, because screen passes
// skip every step that reads them. Tint and texture transform are reset so nothing leaks from the
// pass before.
void RenderContext::BeginScreen() {
  camera = nullptr;
  isScreenPass = true;
  SetView({0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)});
  worldToView = glm::mat4(1.0f);
  localToView = glm::mat4(1.0f);
  tint = Color{};
  uvScale = glm::vec2(1.0f);
  uvOffset = glm::vec2(0.0f);
}

// Only the clipping area changes: coordinates still count from the screen's corner, not from the
// viewport's.
void RenderContext::BeginScreen(glm::vec4 viewportTopLeft) {
  BeginScreen();
  SetView(viewportTopLeft);
}

// Combines with the view matrix of the current pass, so a transform set before BeginCamera or
// BeginScreen is lost.
void RenderContext::SetTransform(const glm::mat4& localToWorld) { localToView = worldToView * localToWorld; }

float RenderContext::ViewDepth(glm::vec3 world) const {
  return isScreenPass ? 0.0f : (worldToView * glm::vec4(world, 1.0f)).z;
}

float RenderContext::PixelsPerUnit() const {
  glm::vec3 o = glm::vec3(localToView * glm::vec4(0, 0, 0, 1));
  glm::vec3 up = glm::vec3(localToView * glm::vec4(0, 1, 0, 1));
  if (isScreenPass) {
    return glm::length(up - o);
  }
  float dy = glm::length(up - o);
  // Half the viewport height times projY is the pixel height of one view unit: an orthographic
  // size of 5 on 600 pixels gives 0.2 * 600 * 0.5 = 60.
  float scale = projY * view.w * 0.5f;
  if (!isOrthographic) {
    // Perspective shrinks with distance. The near distance is the floor, so an origin at or behind
    // the camera does not divide by zero or turn the scale negative.
    scale /= std::max(o.z, nearClip);
  }
  return dy * scale;
}

// Tests a sphere around the transformed box, so it may keep a box that is just out of view but
// does not drop one for its rotation.
bool RenderContext::IsVisible(glm::vec3 localMin, glm::vec3 localMax) const {
  if (isScreenPass) {
    return true;
  }
  glm::vec3 centre = glm::vec3(localToView * glm::vec4((localMin + localMax) * 0.5f, 1.0f));
  glm::vec3 half = (localMax - localMin) * 0.5f;
  // The radius of the box under the transform (columns carry rotation and scale).
  float radius = std::abs(half.x) * glm::length(glm::vec3(localToView[0])) +
                 std::abs(half.y) * glm::length(glm::vec3(localToView[1])) +
                 std::abs(half.z) * glm::length(glm::vec3(localToView[2]));
  if (centre.z + radius < nearClip || centre.z - radius > farClip) {
    return false;
  }
  if (isOrthographic) {
    return std::abs(centre.x) - radius <= 1.0f / projX && std::abs(centre.y) - radius <= 1.0f / projY;
  }
  // Distance to the side planes of the frustum.
  float kx = 1.0f / projX;
  float ky = 1.0f / projY;
  // The side plane is x = z * kx, and the true distance to it has a divisor of sqrt(1 + kx * kx),
  // moved here to the radius side. With kx = 1, a centre at x 5, z 3 gives 2: a radius of 1
  // reaches only 1.41 and is hidden, a radius of 2 reaches 2.83 and is kept.
  bool insideX = std::abs(centre.x) - centre.z * kx <= radius * std::sqrt(1.0f + kx * kx);
  bool insideY = std::abs(centre.y) - centre.z * ky <= radius * std::sqrt(1.0f + ky * ky);
  return insideX && insideY;
}

void RenderContext::AddTriangles(std::span<const ShapeVertex> vertices, Texture* texture) {
  // Leftover vertices that do not fill a triangle are ignored: 8 vertices draw as 6.
  std::size_t n = vertices.size() - vertices.size() % 3;
  ClipVertex tri[3];
  for (std::size_t i = 0; i < n; i += 3) {
    for (int k = 0; k < 3; ++k) {
      const ShapeVertex& s = vertices[i + k];
      tri[k].p = s.position;
      tri[k].c = {s.color.r * tint.r, s.color.g * tint.g, s.color.b * tint.b, s.color.a * tint.a};
      tri[k].uv = s.uv * uvScale + uvOffset;
    }
    if (tri[0].c.a <= 0.0f && tri[1].c.a <= 0.0f && tri[2].c.a <= 0.0f) {
      continue;
    }
    if (texture == nullptr) {
      EmitLocal(tri, nullptr);
      continue;
    }
    float minU = 1e30f, maxU = -1e30f, minV = 1e30f, maxV = -1e30f;
    for (const ClipVertex& v : tri) {
      minU = std::min(minU, v.uv.x);
      maxU = std::max(maxU, v.uv.x);
      minV = std::min(minV, v.uv.y);
      maxV = std::max(maxV, v.uv.y);
    }
    // Repeating texture: SDL clamps coordinates, so cut the triangle at every cell border of the
    // texture grid and shift each piece into [0, 1].
    constexpr float kEps = 1e-4f;
    // The small tolerance keeps rounding noise from opening another cell: a range of 0 to 1.00005
    // still counts as one. The max below guarantees at least one cell when all three coordinates
    // sit on the same border.
    float cellU0 = std::floor(minU + kEps);
    float cellV0 = std::floor(minV + kEps);
    float cellU1 = std::max(cellU0 + 1.0f, std::ceil(maxU - kEps));
    float cellV1 = std::max(cellV0 + 1.0f, std::ceil(maxV - kEps));
    float cells = (cellU1 - cellU0) * (cellV1 - cellV0);
    // A grid of 100 by 50 cells is 5000 and lands here. The test is negated so that a NaN count is
    // caught as well.
    if (!(cells <= static_cast<float>(kMaxWrapCells))) {
      // Too finely repeated to cut: draw it stretched once rather than not at all.
      for (auto& v : tri) {
        v.uv = glm::clamp(v.uv - glm::vec2(cellU0, cellV0), 0.0f, 1.0f);
      }
      EmitLocal(tri, texture);
      continue;
    }
    // The usual case needs a shift but no cut: u from 2.25 to 2.75 becomes 0.25 to 0.75.
    if (cells == 1.0f) {
      for (auto& v : tri) {
        v.uv -= glm::vec2(cellU0, cellV0);
      }
      EmitLocal(tri, texture);
      continue;
    }
    for (float cu = cellU0; cu < cellU1; cu += 1.0f) {
      for (float cv = cellV0; cv < cellV1; cv += 1.0f) {
        // Sutherland-Hodgman against the four sides of the cell, in texture space.
        ClipVertex poly[16];
        // Every cell starts again from the whole triangle, since the passes overwrite poly. Once
        // fewer than three corners remain, the other passes are skipped.
        int count = 3;
        std::copy(tri, tri + 3, poly);
        auto clip = [&](int axis, float bound, bool keepGreater) {
          count = ClipPass(poly, count,
                           [&](const ClipVertex& v) { return keepGreater ? v.uv[axis] - bound : bound - v.uv[axis]; });
        };
        clip(0, cu, true);
        if (count >= 3) clip(0, cu + 1.0f, false);
        if (count >= 3) clip(1, cv, true);
        if (count >= 3) clip(1, cv + 1.0f, false);
        if (count < 3) {
          continue;
        }
        for (int a = 0; a < count; ++a) {
          poly[a].uv = glm::clamp(poly[a].uv - glm::vec2(cu, cv), 0.0f, 1.0f);
        }
        // The piece is convex, so a fan from its first corner covers it: 5 corners give 3
        // triangles.
        for (int a = 1; a + 1 < count; ++a) {
          ClipVertex piece[3] = {poly[0], poly[a], poly[a + 1]};
          EmitLocal(piece, texture);
        }
      }
    }
  }
}

void RenderContext::EmitLocal(const ClipVertex* tri, Texture* texture) {
  ClipVertex v[3];
  // localToView * (p, 1) without the w row, added in glm's own order so the bits are the same.
  const glm::vec3 c0(localToView[0]), c1(localToView[1]), c2(localToView[2]), c3(localToView[3]);
  for (int k = 0; k < 3; ++k) {
    v[k] = tri[k];
    const glm::vec3 p = tri[k].p;
    v[k].p = (c0 * p.x + c1 * p.y) + (c2 * p.z + c3);
  }
  if (isScreenPass) {
    EmitProjected(v, texture);
    return;
  }
  // Near and far planes in view space.
  bool allFar = v[0].p.z > farClip && v[1].p.z > farClip && v[2].p.z > farClip;
  // The far plane only rejects. A triangle that crosses it is drawn whole.
  if (allFar) {
    return;
  }
  int inside = (v[0].p.z >= nearClip) + (v[1].p.z >= nearClip) + (v[2].p.z >= nearClip);
  if (inside == 0) {
    return;
  }
  // Maps -1 to 1 onto the viewport and turns y downwards. In an 800 by 600 view at the origin,
  // (0.5, 0.5) lands on pixel (600, 150).
  auto project = [&](ClipVertex& c) {
    float x = c.p.x * projX;
    float y = c.p.y * projY;
    if (!isOrthographic) {
      x /= c.p.z;
      y /= c.p.z;
    }
    c.p.x = view.x + (x + 1.0f) * 0.5f * view.z;
    c.p.y = view.y + (1.0f - y) * 0.5f * view.w;
  };
  if (inside == 3) {
    for (auto& c : v) project(c);
    EmitProjected(v, texture);
    return;
  }
  // One plane leaves a triangle with three or four corners. The cut must come before projection,
  // so that no corner with z at or behind the camera reaches the division.
  ClipVertex poly[4];
  int count = 0;
  for (int a = 0; a < 3; ++a) {
    const ClipVertex& p = v[a];
    const ClipVertex& q = v[(a + 1) % 3];
    float dp = p.p.z - nearClip;
    float dq = q.p.z - nearClip;
    if (dp >= 0.0f) {
      poly[count++] = p;
    }
    if ((dp >= 0.0f) != (dq >= 0.0f)) {
      float t = dp / (dp - dq);
      poly[count++] = {p.p + (q.p - p.p) * t, p.c + (q.c - p.c) * t, p.uv + (q.uv - p.uv) * t};
    }
  }
  for (int a = 0; a < count; ++a) project(poly[a]);
  for (int a = 1; a + 1 < count; ++a) {
    ClipVertex piece[3] = {poly[0], poly[a], poly[a + 1]};
    EmitProjected(piece, texture);
  }
}

void RenderContext::EmitProjected(ClipVertex* tri, Texture* texture) {
  float x0 = view.x, y0 = view.y, x1 = view.x + view.z, y1 = view.y + view.w;
  // Wholly outside the viewport on one side: nothing to draw.
  if ((tri[0].p.x < x0 && tri[1].p.x < x0 && tri[2].p.x < x0) ||
      (tri[0].p.x > x1 && tri[1].p.x > x1 && tri[2].p.x > x1) ||
      (tri[0].p.y < y0 && tri[1].p.y < y0 && tri[2].p.y < y0) ||
      (tri[0].p.y > y1 && tri[1].p.y > y1 && tri[2].p.y > y1)) {
    return;
  }
  // Untextured triangles count as opaque once their alpha rounds to 255 in ToByte, as 0.999 does
  // (254.7). Textured ones are blended whatever their vertex alpha.
  bool isBlended = texture != nullptr || tri[0].c.a < 0.998f || tri[1].c.a < 0.998f || tri[2].c.a < 0.998f;
  // A new pass (camera or canvas) with another viewport needs its own clip even when the texture
  // and blending stay the same.
  if (batchList.empty() || batchList.back().texture != texture || batchList.back().isBlended != isBlended ||
      batchList.back().clip != viewClip) {
    // Only the last batch is ever extended, since joining an earlier one would change the draw
    // order. The batch can stay empty if the guard band then cuts the triangle away.
    StartBatch(texture, isBlended);
  }
  bool needsGuard = false;
  for (int k = 0; k < 3; ++k) {
    if (tri[k].p.x < x0 - kGuard || tri[k].p.x > x1 + kGuard || tri[k].p.y < y0 - kGuard || tri[k].p.y > y1 + kGuard) {
      needsGuard = true;
    }
  }
  if (!needsGuard) {
    for (int k = 0; k < 3; ++k) Push(tri[k]);
    return;
  }
  // Cuts only at the guard band; the viewport's own edge is left to the batch's clip rectangle.
  // For a viewport from 0 to 800, x is limited to -2048 to 2848.
  ClipVertex poly[12];
  int count = 3;
  std::copy(tri, tri + 3, poly);
  auto clip = [&](int axis, float bound, bool keepGreater) {
    count =
        ClipPass(poly, count, [&](const ClipVertex& v) { return keepGreater ? v.p[axis] - bound : bound - v.p[axis]; });
  };
  clip(0, x0 - kGuard, true);
  if (count >= 3) clip(0, x1 + kGuard, false);
  if (count >= 3) clip(1, y0 - kGuard, true);
  if (count >= 3) clip(1, y1 + kGuard, false);
  for (int a = 1; a + 1 < count; ++a) {
    Push(poly[0]);
    Push(poly[a]);
    Push(poly[a + 1]);
  }
}

// Needs an open batch, so EmitProjected makes sure of one first. Calls come in threes, which keeps
// each batch's count a whole number of triangles.
void RenderContext::Push(const ClipVertex& v) {
  out.push_back({v.p.x, v.p.y, ToByte(v.c.r), ToByte(v.c.g), ToByte(v.c.b), ToByte(v.c.a), v.uv.x, v.uv.y});
  ++batchList.back().count;
}

void RenderContext::StartBatch(Texture* texture, bool isBlended) {
  DrawBatch batch;
  batch.texture = texture;
  batch.first = out.size();
  batch.isBlended = isBlended;
  batch.clip = viewClip;
  batchList.push_back(batch);
}

// The view is changed only here, so the clip rectangle compared for every triangle cannot fall out
// of step with it.
void RenderContext::SetView(glm::vec4 value) {
  view = value;
  viewClip = ViewClip();
}

glm::ivec4 RenderContext::ViewClip() const {
  return {static_cast<int>(std::floor(view.x)), static_cast<int>(std::floor(view.y)),
          static_cast<int>(std::ceil(view.z)), static_cast<int>(std::ceil(view.w))};
}

// Skips AddTriangles and EmitLocal, so the current transform and tint do not affect the rectangle,
// while the viewport still clips it. Pass state is put back at the end, so it can be called in the
// middle of a camera pass.
void RenderContext::AddScreenRect(glm::vec4 rect, Color top, Color bottom) {
  glm::mat4 saved = localToView;
  bool savedScreen = isScreenPass;
  Color savedTint = tint;
  localToView = glm::mat4(1.0f);
  isScreenPass = true;
  tint = Color{};
  ClipVertex a{{rect.x, rect.y, 0}, {top.r, top.g, top.b, top.a}, {0, 0}};
  ClipVertex b{{rect.x + rect.z, rect.y, 0}, {top.r, top.g, top.b, top.a}, {0, 0}};
  ClipVertex c{{rect.x + rect.z, rect.y + rect.w, 0}, {bottom.r, bottom.g, bottom.b, bottom.a}, {0, 0}};
  ClipVertex d{{rect.x, rect.y + rect.w, 0}, {bottom.r, bottom.g, bottom.b, bottom.a}, {0, 0}};
  ClipVertex t1[3] = {a, b, c};
  ClipVertex t2[3] = {a, c, d};
  EmitProjected(t1, nullptr);
  EmitProjected(t2, nullptr);
  localToView = saved;
  isScreenPass = savedScreen;
  tint = savedTint;
}

}  // namespace platform
