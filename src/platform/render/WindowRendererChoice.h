#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace platform {

// How a window draws: auto picks GL only where it runs on a GPU; gl and software force a path.
enum class WindowRenderer { Auto, Gl, Software };

// The signals behind the windowed backend's choice. A GL that is itself a software rasterizer
// (Mesa's llvmpipe, softpipe, swrast) costs about 60 MB more memory than our span rasterizer just
// by loading its driver, and draws no faster, so auto avoids it; that is why the cheap checks
// below run before any GL library is touched.
class WindowRendererChoice {
 public:
  // "auto", "gl" or "software" (any case); nothing for anything else.
  static std::optional<WindowRenderer> Parse(std::string_view text);
  static const char* Name(WindowRenderer renderer);

  // True for a GL_RENDERER string of a software rasterizer.
  static bool IsSoftwareGlName(std::string_view glRenderer);

  // Why GL on this window could only be a software rasterizer, found without loading GL (the
  // environment asks Mesa for software; an X display offers no direct rendering to a GPU; on
  // Wayland, KMS or offscreen there is no GPU device); empty when nothing says so and GL has to
  // be asked.
  static std::string SoftwareOnlyReason(SDL_Window* window);

  // GL_RENDERER of the current GL context; empty without one.
  static std::string CurrentGlRenderer();
};

}  // namespace platform
