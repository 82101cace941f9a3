#include "platform/render/WindowRendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Mesa's switch for software GL; "0" and "false" leave it off.
bool IsTruthy(const char* value) {
  if (value == nullptr || *value == '\0') {
    return false;
  }
  std::string text = Lower(value);
  return text != "0" && text != "false" && text != "no" && text != "off";
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Mesa draws on a GPU through DRI3 or DRI2, NVIDIA's driver through its own GLX; an X server with
// none of them (Xvfb, Xvnc, a forwarded display) leaves GL to a software rasterizer. libX11 is
// already loaded by SDL, so looking the call up costs nothing and adds no link dependency.
std::string X11SoftwareOnlyReason(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr) {
    return {};
  }
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) {
    return {};
  }
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  std::string reason;
  if (query != nullptr) {
    constexpr std::array<const char*, 3> kGpuExtensions{"DRI3", "DRI2", "NV-GLX"};
    bool hasGpu = std::any_of(kGpuExtensions.begin(), kGpuExtensions.end(), [&](const char* name) {
      int opcode = 0, event = 0, error = 0;
      return query(info.info.x11.display, name, &opcode, &event, &error) != 0;
    });
    if (!hasGpu) {
      reason = "the X display offers no GPU rendering (no DRI3, DRI2 or NV-GLX), so GL would be a software rasterizer";
    }
  }
  SDL_UnloadObject(x11);
  return reason;
}
#endif

// Mesa on Wayland, KMS or without a display finds a GPU through a DRM device, NVIDIA's driver
// through its own; with neither, GL there is a software rasterizer.
bool HasGpuDevice() {
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidia0", error)) {
    return true;
  }
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<WindowRenderer> WindowRendererChoice::Parse(std::string_view text) {
  std::string name = Lower(text);
  if (name == "auto") return WindowRenderer::Auto;
  if (name == "gl") return WindowRenderer::Gl;
  if (name == "software") return WindowRenderer::Software;
  return std::nullopt;
}

const char* WindowRendererChoice::Name(WindowRenderer renderer) {
  switch (renderer) {
    case WindowRenderer::Gl: return "gl";
    case WindowRenderer::Software: return "software";
    case WindowRenderer::Auto: break;
  }
  return "auto";
}

bool WindowRendererChoice::IsSoftwareGlName(std::string_view glRenderer) {
  std::string name = Lower(glRenderer);
  constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                      "swiftshader"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

std::string WindowRendererChoice::SoftwareOnlyReason(SDL_Window* window) {
  if (IsTruthy(std::getenv("LIBGL_ALWAYS_SOFTWARE"))) {
    return "LIBGL_ALWAYS_SOFTWARE asks for a software GL";
  }
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string_view driver = window != nullptr && current != nullptr ? current : "";
#if defined(SDL_VIDEO_DRIVER_X11)
  if (driver == "x11") {
    return X11SoftwareOnlyReason(window);
  }
#endif
  // Only where Mesa's device rules hold: a phone's GPU has no DRM device node.
  if ((driver == "wayland" || driver == "kmsdrm" || driver == "offscreen") && !HasGpuDevice()) {
    return "there is no GPU device (/dev/dri, /dev/nvidia0), so GL would be a software rasterizer";
  }
  return {};
}

std::string WindowRendererChoice::CurrentGlRenderer() {
  if (SDL_GL_GetCurrentContext() == nullptr) {
    return {};
  }
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) {
    return {};
  }
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace platform
