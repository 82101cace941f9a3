#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/RenderContext.h"
#include "platform/render/WindowRendererChoice.h"

namespace platform {

class Camera;
class DrawStateHash;
class FontCache;
class RenderBackend;

// What the UI layer draws on top of the world: the canvases tied to a camera are drawn right
// after that camera's world pass, the rest after every camera.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual void DrawForCamera(RenderContext& context, const Camera& camera) = 0;
  virtual void DrawOverlay(RenderContext& context) = 0;
  // Adds everything the two draws read besides transforms (see DrawStateHash).
  virtual void HashDrawState(DrawStateHash& hash) = 0;
};

// Draws every enabled camera in increasing depth at the end of each frame, then the UI. With no
// screen open (most tests) it draws nothing and costs nothing.
//
// Per camera: the clear (sky, colour or nothing), then every enabled renderer on a layer in the
// camera's culling mask that the camera can see, in sorting order, back to front.
//
// A frame whose drawn state is the same as the last drawn frame's is not drawn again: the screen
// keeps showing that frame. The state is every transform (their change counters), the hierarchy,
// the cameras, the sky, the screen's size and each renderer's and UI element's own fields and
// content stamps; the frame loop may then wait instead of drawing.
class RenderSystem : public EngineSystem {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  static RenderSystem& Of(Engine& engine);
  // The screen size cameras and canvases lay out for: the open screen's, else 1280x720.
  static glm::vec2 ScreenSizeOf(const Engine& engine);

  // An offscreen screen drawn by SDL's software renderer (tests, --headless).
  bool OpenHeadless(int width = kDefaultWidth, int height = kDefaultHeight);
  // A resizable window; SDL's video subsystem must be up. Auto draws with GL only where it runs
  // on a GPU, else with the software rasterizer (as when no accelerated renderer exists).
  bool OpenWindow(const std::string& title, int width, int height, bool vsync, WindowRenderer renderer);
  void Close();
  bool isOpen() const { return backend != nullptr; }
  glm::ivec2 screenSize() const;
  // Headless: a new screen size (tests of other aspect ratios).
  bool ResizeHeadless(int width, int height);
  void ToggleFullscreen();
  std::uint32_t windowId() const;

  void SetScreenLayer(ScreenLayer* layer) { overlayLayer = layer; }
  ScreenLayer* screenLayer() const { return overlayLayer; }

  // Windowed: keep each frame so that a screenshot can be taken after it was shown.
  void SetKeepLastFrame(bool keep);
  // Writes the last drawn frame as a PNG; false (and an error line) when there is none.
  bool Screenshot(const std::string& path) const;
  // 0xRRGGBB of a pixel of the last frame, origin top-left like the PNG.
  std::uint32_t ReadPixel(int x, int y) const;

  // Which of the engine's frames are drawn at their end: every one (the default), only the one on
  // which the engine is asked to quit (a headless run that saves its last frame), or none (a
  // headless run nobody sees). DrawFrame draws whatever the choice.
  enum class FrameDrawing { EveryFrame, QuitFrame, None };
  void SetFrameDrawing(FrameDrawing drawing) { frameDrawing = drawing; }
  // Frames drawn on an open screen so far.
  std::uint64_t drawnFrameCount() const { return drawnFrames; }
  // Frames that Render left undrawn because nothing drawn had changed.
  std::uint64_t skippedFrameCount() const { return skippedFrames; }
  // Whether the last Render drew (false: the screen still shows the frame before).
  bool didDrawLastFrame() const { return hasDrawnLastRender; }
  // Skipping unchanged frames is on by default; off, every frame is drawn.
  void SetSkippingUnchanged(bool skip) { isSkippingUnchanged = skip; }
  // The next Render draws whatever the state says (the window was exposed, the picture lost).
  void Invalidate() { hasStateHash = false; }
  // Tests: each skipped frame is built anyway and compared with the last drawn one; a difference
  // is a change the state missed (counted, with an error line).
  void SetVerifyingSkips(bool verify) { isVerifyingSkips = verify; }
  std::uint64_t missedRedrawCount() const { return missedRedraws; }

  // Draws a frame now (also done by the engine at the end of every frame).
  void DrawFrame();
  void Render(double interpolation) override;
  // Each scene starts with the default sky; its builder or a level sets another.
  void SceneUnloading() override;

  FontCache& fonts();
  std::size_t lastTriangleCount() const { return triangleCount; }
  std::size_t lastBatchCount() const { return batchCount; }
  // The triangles of the last frame drawn (benchmarks draw them again on their own backend).
  const RenderContext& lastFrame() const { return context; }

 private:
  void DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers);
  // Collects the frame's triangles into context.
  void BuildFrame();
  std::uint64_t HashDrawState();
  // Whether context differs from the copy kept of the last drawn frame.
  bool DiffersFromLastDrawn() const;

  Engine& engine;
  std::unique_ptr<RenderBackend> backend;
  std::unique_ptr<FontCache> fontCache;
  RenderContext context;
  ScreenLayer* overlayLayer = nullptr;
  bool isKeepingLastFrame = false;
  FrameDrawing frameDrawing = FrameDrawing::EveryFrame;
  std::uint64_t drawnFrames = 0;
  std::uint64_t skippedFrames = 0;
  bool isSkippingUnchanged = true;
  bool hasDrawnLastRender = false;
  // The drawn state of the last drawn frame, and the cheap counters seen at the last Render.
  bool hasStateHash = false;
  std::uint64_t stateHash = 0;
  std::uint64_t seenTransformChanges = ~std::uint64_t{0};
  std::uint64_t seenHierarchyChanges = ~std::uint64_t{0};
  bool isVerifyingSkips = false;
  std::uint64_t missedRedraws = 0;
  std::vector<ScreenVertex> lastVertices;
  std::vector<DrawBatch> lastBatches;
  std::vector<std::uint64_t> lastTextureStamps;
  std::size_t triangleCount = 0;
  std::size_t batchCount = 0;
};

}  // namespace platform
