#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class RenderContext;

// The SDL side of drawing: a window with SDL's accelerated renderer (software when there is
// none), or, headless, SDL's software renderer drawing into a surface in memory. The software
// renderer gives the same pixels in both, so headless pictures show what a player sees.
class RenderBackend {
 public:
  ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  static std::unique_ptr<RenderBackend> CreateHeadless(int width, int height);
  // Needs SDL's video subsystem. forceSoftware picks the software renderer even when an
  // accelerated one exists (identical pixels to headless).
  static std::unique_ptr<RenderBackend> CreateWindowed(const std::string& title, int width, int height, bool vsync,
                                                       bool forceSoftware);

  bool IsHeadless() const { return window == nullptr; }
  glm::ivec2 OutputSize() const;
  // Headless only: a new surface of this size (the picture is cleared).
  bool Resize(int width, int height);
  std::uint32_t WindowId() const;
  std::string RendererName() const;
  void ToggleFullscreen();
  bool IsFullscreen() const;

  // Clears to black and draws the context's batches.
  void Draw(const RenderContext& context);
  // Windowed: keeps a copy of each frame before it is shown (for a screenshot at quit).
  void SetKeepLastFrame(bool keep) { isKeepingLastFrame = keep; }
  void Present();

  // 0xRRGGBB of a pixel of the last frame (origin top-left); 0 outside.
  std::uint32_t ReadPixel(int x, int y) const;
  bool SavePng(const std::string& path) const;

 private:
  RenderBackend() = default;
  SDL_Surface* LastFrame() const;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;     // headless drawing surface
  SDL_Surface* lastFrame = nullptr;  // windowed copy of the last frame
  bool isKeepingLastFrame = false;
};

}  // namespace platform
