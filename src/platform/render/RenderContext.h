#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/Graphic.h"

namespace platform {

class Camera;
class FontCache;

// A vertex in screen pixels (origin top-left), laid out like SDL_Vertex so the backend hands the
// whole list to SDL_RenderGeometry.
struct ScreenVertex {
  float x, y;
  std::uint8_t r, g, b, a;
  float u, v;
};

// A run of triangles drawn with one texture, one blend mode and one clip rectangle.
struct DrawBatch {
  Texture* texture = nullptr;
  std::size_t first = 0;
  std::size_t count = 0;
  bool isBlended = false;
  glm::ivec4 clip{0, 0, 0, 0};  // x, y (top-left origin), width, height
};

// Collects one frame's triangles in draw order. Renderers give local-space geometry; the
// context transforms it through the current camera (or straight to pixels for the UI), clips it
// at the near plane and at a guard band around the screen, wraps repeating textures, and merges
// consecutive triangles into batches for the backend.
class RenderContext {
 public:
  void BeginFrame(glm::ivec2 screenSize, FontCache* fonts);
  // World pass of a camera: geometry goes through the camera's view and projection.
  void BeginCamera(const Camera& camera);
  // Screen pass: the transform maps local coordinates straight to pixels (origin top-left).
  void BeginScreen();
  // Screen pass clipped to a viewport (x, y from the top-left, width, height).
  void BeginScreen(glm::vec4 viewportTopLeft);

  // Local to world (camera pass) or local to pixels (screen pass).
  void SetTransform(const glm::mat4& localToWorld);
  // Multiplies every vertex colour (material tint, alpha groups).
  void SetTint(Color value) { tint = value; }
  // Texture coordinates become uv * scale + offset; the texture repeats.
  void SetUvTransform(glm::vec2 scale, glm::vec2 offset) {
    uvScale = scale;
    uvOffset = offset;
  }

  // Triangles, three vertices each, in local space.
  void AddTriangles(std::span<const ShapeVertex> vertices, Texture* texture = nullptr);
  // A rectangle in pixels (top-left origin) with a vertical gradient; for clears and skies.
  void AddScreenRect(glm::vec4 rect, Color top, Color bottom);

  // Distance along the camera's forward axis of a world point (camera pass).
  float ViewDepth(glm::vec3 world) const;
  // False when a local box (under the current transform) is surely outside the camera's view.
  bool IsVisible(glm::vec3 localMin, glm::vec3 localMax) const;

  glm::ivec2 screenSize() const { return screen; }
  // The viewport of the current pass, x, y (top-left origin), width, height.
  glm::vec4 viewport() const { return view; }
  FontCache* fonts() const { return fontCache; }
  // Pixel height of one local unit at the current transform, for choosing glyph sizes.
  float PixelsPerUnit() const;

  // The frame's first drawing paints every pixel opaquely (a full-screen sky or colour clear),
  // so the backend need not clear first.
  void SetScreenCovered(bool covered) { isScreenCovered = covered; }
  bool screenCovered() const { return isScreenCovered; }

  const std::vector<ScreenVertex>& vertices() const { return out; }
  const std::vector<DrawBatch>& batches() const { return batchList; }
  std::size_t triangleCount() const { return out.size() / 3; }

 private:
  struct ClipVertex {
    glm::vec3 p;
    glm::vec4 c;
    glm::vec2 uv;
  };
  void EmitLocal(const ClipVertex* tri, Texture* texture);
  void EmitProjected(ClipVertex* tri, Texture* texture);
  void Push(const ClipVertex& v);
  void StartBatch(Texture* texture, bool isBlended);
  // The current viewport as a clip rectangle in whole pixels.
  glm::ivec4 ViewClip() const;
  void SetView(glm::vec4 value);

  glm::ivec2 screen{0, 0};
  glm::vec4 view{0.0f};
  glm::ivec4 viewClip{0};  // ViewClip() of view, kept with it
  FontCache* fontCache = nullptr;
  const Camera* camera = nullptr;
  bool isScreenPass = false;
  bool isScreenCovered = false;
  glm::mat4 worldToView{1.0f};
  glm::mat4 localToView{1.0f};
  float projX = 1.0f;  // view x to normalised x: x * projX (/ z when perspective)
  float projY = 1.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool isOrthographic = true;
  Color tint;
  glm::vec2 uvScale{1.0f};
  glm::vec2 uvOffset{0.0f};
  std::vector<ScreenVertex> out;
  std::vector<DrawBatch> batchList;
};

}  // namespace platform
