/*
 * Puts a frame's batches on screen or in memory through SDL, and lets the result be read back as
 * pixels or a PNG. Which of window and renderer is set picks the path: without a renderer a
 * rasterizer fills a surface, with one the vertex list goes to SDL_RenderGeometry. Draw has to
 * come before Present, because it leaves the finished pixels in drawn, which Present, ReadPixel
 * and SavePng then use. That pointer only borrows: it aliases either frame, which is owned here,
 * or the window's own surface, so code that frees frame must clear it first.
 */
#include "platform/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowRendererChoice.h"

namespace platform {

// Draw reinterprets the ScreenVertex list as SDL_Vertex without converting it, so size, colour
// offset and texture coordinate offset have to agree. A mismatch stops the build instead of
// garbling geometry.
static_assert(sizeof(ScreenVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(ScreenVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(ScreenVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Shared by the frame surface, the window surface test and the read-back. ReadPixel indexes pixels
// as Uint32, so a replacement must also be 32 bits wide.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;
}

RenderBackend::~RenderBackend() {
  // Teardown runs from dependent to owner: textures let go of the renderer before it is destroyed,
  // and the renderer goes before its window. The pointer drawn is not freed, since it only aliases
  // frame or SDL's window surface.
  if (renderer != nullptr) {
    Texture::ForgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
  }
  if (frame != nullptr) {
    SDL_FreeSurface(frame);
  }
  if (window != nullptr) {
    SDL_DestroyWindow(window);
  }
}

// Makes frame match the given size. A surface that already fits is kept with its pixels, and a new
// one starts out black. The new surface is allocated before the old one is freed, so a failed
// allocation leaves the previous frame intact.
bool RenderBackend::EnsureFrameSurface(int width, int height) {
  if (frame != nullptr && frame->w == width && frame->h == height) {
    return true;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFrameFormat);
  if (surface == nullptr) {
    Log::Error(std::string("frame of ") + std::to_string(width) + "x" + std::to_string(height) +
               " could not be made: " + SDL_GetError());
    return false;
  }
  if (frame != nullptr) {
    // LastFrame would otherwise hand out a freed surface.
    if (drawn == frame) {
      drawn = nullptr;
    }
    SDL_FreeSurface(frame);
  }
  frame = surface;
  SoftwareRasterizer::Clear(frame, 0);
  return true;
}

std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height) {
  auto backend = std::unique_ptr<RenderBackend>(new RenderBackend());
  if (!backend->Resize(width, height)) {
    return nullptr;
  }
  return backend;
}

bool RenderBackend::Resize(int width, int height) {
  if (window != nullptr) {
    return false;
  }
  // Zero and negative sizes are refused along with sides above 8192. At 4 bytes a pixel the
  // largest surface, 8192x8192, takes 256 MiB.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    Log::Error("headless screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
    return false;
  }
  return EnsureFrameSurface(width, height);
}

std::unique_ptr<RenderBackend> RenderBackend::CreateWindowed(const std::string& title, int width, int height,
                                                             bool vsync, WindowRenderer choice) {
  // Owned from the start, so each early return below runs the destructor and closes whatever was
  // already opened.
  auto backend = std::unique_ptr<RenderBackend>(new RenderBackend());
  backend->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (backend->window == nullptr) {
    Log::Error(std::string("window could not be opened: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(backend->window, 320, 180);
  // Why the window draws in software, for the log; empty while GL is still in the running.
  std::string why;
  bool isGlSoftware = false;  // GL exists but would draw in software
  bool hasNoRenderer = false;
  if (choice == WindowRenderer::Software) {
    why = "window.renderer is software";
  } else if (choice == WindowRenderer::Auto) {
    // An empty reason means the accelerated renderer is still worth trying. Any text skips
    // creating one.
    why = WindowRendererChoice::SoftwareOnlyReason(backend->window);
    isGlSoftware = !why.empty();
  }
  std::string glName;
  if (why.empty()) {
    backend->renderer =
        SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (backend->renderer == nullptr) {
      why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
      hasNoRenderer = true;
    } else {
      SDL_RendererInfo info;
      bool isAccelerated =
          SDL_GetRendererInfo(backend->renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
      glName = WindowRendererChoice::CurrentGlRenderer();
      // Only Auto turns down a renderer that was created. With Gl the reason stays empty here, so
      // even an unaccelerated one is kept.
      if (choice == WindowRenderer::Auto && !isAccelerated) {
        why = "SDL's renderer is not accelerated";
      } else if (choice == WindowRenderer::Auto && WindowRendererChoice::IsSoftwareGlName(glName)) {
        why = "GL is '" + glName + "', a software rasterizer";
      }
      isGlSoftware = !why.empty();
      if (isGlSoftware) {
        // The renderer has to be gone before the window surface is requested below, because SDL
        // does not allow both on one window. Setting the pointer to null is what switches the
        // backend to software drawing.
        Texture::ForgetRenderer(backend->renderer);
        SDL_DestroyRenderer(backend->renderer);
        backend->renderer = nullptr;
      }
    }
  }
  // Asking for the surface now makes an undrawable window fail at creation instead of at the first
  // Draw.
  if (backend->renderer == nullptr && SDL_GetWindowSurface(backend->window) == nullptr) {
    Log::Error(std::string("the window cannot be drawn to: ") + SDL_GetError());
    return nullptr;
  }
  if (backend->renderer == nullptr) {
    // Only a renderer that could not be created is logged as a warning; software drawing by choice
    // or by detection is information. The hint about forcing GL is added only when GL itself was
    // judged to be software.
    Log::Write(hasNoRenderer ? LogLevel::Warning : LogLevel::Info,
               "renderer: software rasterizer: " + why + (isGlSoftware ? "; window.renderer = gl forces GL" : ""));
  } else {
    Log::Info("renderer: " + backend->RendererName() + (glName.empty() ? "" : " on '" + glName + "'") +
              (choice == WindowRenderer::Gl ? " (window.renderer is gl)" : ""));
  }
  return backend;
}

glm::ivec2 RenderBackend::OutputSize() const {
  int w = 0;
  int h = 0;
  // Sizes are in real pixels, not window units, so a 1280x720 window on a display scaled by 2 can
  // report 2560x1440. The result stays 0x0 when there is nothing to measure.
  if (renderer != nullptr) {
    SDL_GetRendererOutputSize(renderer, &w, &h);
  } else if (window != nullptr) {
    SDL_GetWindowSizeInPixels(window, &w, &h);
  } else if (frame != nullptr) {
    w = frame->w;
    h = frame->h;
  }
  return {w, h};
}

std::uint32_t RenderBackend::windowId() const { return window != nullptr ? SDL_GetWindowID(window) : 0; }

std::string RenderBackend::RendererName() const {
  SDL_RendererInfo info;
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) {
    return info.name;
  }
  return "software rasterizer";
}

bool RenderBackend::IsFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain fullscreen bit, so this test is true for
  // either kind of fullscreen.
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderBackend::ToggleFullscreen() {
  if (window == nullptr) {
    return;
  }
  if (SDL_SetWindowFullscreen(window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("fullscreen could not be switched: ") + SDL_GetError());
  }
}

SDL_Surface* RenderBackend::SoftwareTarget() {
  if (window != nullptr) {
    // The window's own surface in the frame's format is drawn into directly: no second
    // 1280x720 picture and no copy each frame.
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    // All three conditions matter: the surface must exist, have the layout ReadPixel expects, and
    // be writable without locking, because nothing here locks it.
    if (screen != nullptr && screen->format->format == kFrameFormat && !SDL_MUSTLOCK(screen)) {
      if (frame != nullptr) {
        if (drawn == frame) {
          drawn = nullptr;
        }
        SDL_FreeSurface(frame);
        frame = nullptr;
      }
      return screen;
    }
  }
  // Reached when headless, or when the window's surface cannot be drawn into directly. Present
  // then copies frame to the window.
  glm::ivec2 size = OutputSize();
  if (size.x <= 0 || size.y <= 0 || !EnsureFrameSurface(size.x, size.y)) {
    return nullptr;
  }
  return frame;
}

void RenderBackend::Draw(const RenderContext& context) {
  if (renderer == nullptr) {
    // Fetched again for each frame, since SDL replaces the window's surface after a resize. When
    // no target is available, drawn becomes null and Present shows nothing.
    drawn = SoftwareTarget();
    if (drawn == nullptr) {
      return;
    }
    // Clearing is wasted work when the first drawing paints every pixel anyway.
    if (!context.screenCovered()) {
      SoftwareRasterizer::Clear(drawn, 0);
    }
    if (!rasterizer) {
      rasterizer = std::make_unique<SoftwareRasterizer>();
    }
    rasterizer->Draw(context, drawn);
    return;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  glm::ivec2 size = OutputSize();
  const auto& vertices = context.vertices();
  const auto* all = reinterpret_cast<const SDL_Vertex*>(vertices.data());
  // Starting values that no ordinary batch has, so the first batch sets the clip and the first
  // untextured one sets the blend mode.
  glm::ivec4 clip{-1, -1, -1, -1};
  int blend = -1;
  for (const DrawBatch& batch : context.batches()) {
    // A batch can be empty: RenderContext opens it before guard-band clipping, which may leave
    // nothing of the triangle.
    if (batch.count < 3) {
      continue;
    }
    if (batch.clip != clip) {
      clip = batch.clip;
      // With a 1280x720 output, a clip of 0, 0, 1280, 720 covers everything and is switched off
      // instead of being set.
      bool isFull = clip.x <= 0 && clip.y <= 0 && clip.x + clip.z >= size.x && clip.y + clip.w >= size.y;
      SDL_Rect rect{clip.x, clip.y, clip.z, clip.w};
      SDL_RenderSetClipRect(renderer, isFull ? nullptr : &rect);
    }
    SDL_Texture* texture = nullptr;
    if (batch.texture != nullptr) {
      texture = batch.texture->Upload(renderer);
      if (texture == nullptr) {
        continue;
      }
    } else if (blend != static_cast<int>(batch.isBlended)) {
      // The renderer's draw blend mode affects only untextured geometry; SDL takes a texture's
      // blending from the texture itself. Textured batches therefore leave this cached value
      // alone.
      blend = static_cast<int>(batch.isBlended);
      SDL_SetRenderDrawBlendMode(renderer, batch.isBlended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(renderer, texture, all + batch.first, static_cast<int>(batch.count), nullptr, 0);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  if (isKeepingLastFrame && size.x > 0 && size.y > 0 && EnsureFrameSurface(size.x, size.y)) {
    // Read back before presenting: the back buffer is undefined afterwards.
    if (SDL_RenderReadPixels(renderer, nullptr, kFrameFormat, frame->pixels, frame->pitch) != 0) {
      Log::Warning(std::string("frame could not be read back: ") + SDL_GetError());
    }
    drawn = frame;
  }
}

void RenderBackend::Present() {
  if (window == nullptr) {
    return;
  }
  if (renderer != nullptr) {
    SDL_RenderPresent(renderer);
    return;
  }
  if (drawn == nullptr) {
    return;
  }
  // When the rasterizer drew straight into the window's surface there is nothing to copy.
  // Otherwise the blit also converts frame to the window's pixel format.
  if (drawn == frame) {
    SDL_Surface* screen = SDL_GetWindowSurface(window);  // made again by SDL after a resize
    if (screen == nullptr) {
      return;
    }
    SDL_BlitSurface(frame, nullptr, screen, nullptr);
  }
  // Fails harmlessly when the window was resized since the frame was drawn into its surface.
  SDL_UpdateWindowSurface(window);
}

// Falls back to frame when drawn is null, so a headless backend returns its black surface before
// the first Draw.
SDL_Surface* RenderBackend::LastFrame() const { return drawn != nullptr ? drawn : frame; }

std::uint32_t RenderBackend::ReadPixel(int x, int y) const {
  SDL_Surface* last = LastFrame();
  if (last == nullptr || x < 0 || y < 0 || x >= last->w || y >= last->h) {
    return 0;
  }
  // The pitch counts bytes, so the row is found on a byte pointer before indexing by pixel. With a
  // pitch of 5120, pixel (10, 2) starts at byte 2 * 5120 + 10 * 4 = 10280. The mask drops the
  // unused top byte.
  Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(last->pixels) + y * last->pitch)[x];
  return pixel & 0xFFFFFF;
}

bool RenderBackend::SavePng(const std::string& path) const {
  SDL_Surface* last = LastFrame();
  if (last == nullptr) {
    Log::Error("screenshot '" + path + "': no frame was drawn");
    return false;
  }
  // RGB888 keeps an undefined top byte; write through RGB24 so the PNG is plain opaque RGB.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(last, SDL_PIXELFORMAT_RGB24, 0);
  if (rgb == nullptr) {
    Log::Error("screenshot '" + path + "' could not be converted: " + SDL_GetError());
    return false;
  }
  // The converted copy belongs to this method and is freed before the result is checked, so both
  // outcomes release it.
  int result = IMG_SavePNG(rgb, path.c_str());
  SDL_FreeSurface(rgb);
  if (result != 0) {
    Log::Error("screenshot could not be written to '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
