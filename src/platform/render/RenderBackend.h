#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/WindowRendererChoice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class RenderContext;
class SoftwareRasterizer;

// The SDL side of drawing. Three ways to show a frame:
// - headless: the game's software rasterizer draws into a surface in memory;
// - a window without a GPU renderer (or when asked for software): the same rasterizer draws into
//   the window's surface (or a surface copied to it), so its pixels match headless exactly;
// - a window with SDL's accelerated renderer: SDL_RenderGeometry on the GPU.
class RenderBackend {
 public:
  ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  static std::unique_ptr<RenderBackend> CreateHeadless(int width, int height);
  // Needs SDL's video subsystem. Auto draws in software where GL would only be a software
  // rasterizer itself; one log line says which path was taken and why.
  static std::unique_ptr<RenderBackend> CreateWindowed(const std::string& title, int width, int height, bool vsync,
                                                       WindowRenderer choice);

  bool isHeadless() const { return window == nullptr; }
  bool isSoftware() const { return renderer == nullptr; }
  glm::ivec2 OutputSize() const;
  // Headless only: a new surface of this size (the picture is cleared).
  bool Resize(int width, int height);
  std::uint32_t windowId() const;
  std::string RendererName() const;
  void ToggleFullscreen();
  bool IsFullscreen() const;

  // Clears to black and draws the context's batches.
  void Draw(const RenderContext& context);
  // Accelerated window: keeps a copy of each frame before it is shown (for a screenshot at quit).
  void SetKeepLastFrame(bool keep) { isKeepingLastFrame = keep; }
  void Present();

  // 0xRRGGBB of a pixel of the last frame (origin top-left); 0 outside.
  std::uint32_t ReadPixel(int x, int y) const;
  bool SavePng(const std::string& path) const;

 private:
  RenderBackend() = default;
  SDL_Surface* LastFrame() const;
  bool EnsureFrameSurface(int width, int height);

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // accelerated windows only
  // The surface the next software frame goes to: the window's own when its format allows, else frame.
  SDL_Surface* SoftwareTarget();

  SDL_Surface* frame = nullptr;  // headless or odd window formats: the frame drawn; accelerated: the read-back copy
  // The last frame's pixels: frame or the window's surface (SDL's, valid until the next Draw).
  SDL_Surface* drawn = nullptr;
  std::unique_ptr<SoftwareRasterizer> rasterizer;
  bool isKeepingLastFrame = false;
};

}  // namespace platform
