/*
 * Checks how a window renderer is chosen: from a setting's text, from the name a GL driver
 * reports, and from an environment variable. The first two are plain calls on text; the third
 * changes the process environment and must put it back for later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/WindowRendererChoice.h"

namespace {
using platform::WindowRenderer;
using platform::WindowRendererChoice;

TEST(WindowRendererChoice, ParsesTheThreeNamesInAnyCaseAndNothingElse) {
  EXPECT_EQ(WindowRendererChoice::Parse("auto"), WindowRenderer::Auto);
  EXPECT_EQ(WindowRendererChoice::Parse("GL"), WindowRenderer::Gl);
  EXPECT_EQ(WindowRendererChoice::Parse("Software"), WindowRenderer::Software);
  // Only whole names count: neither a prefix, a longer name nor a trailing space is accepted.
  for (std::string_view bad : {"", "opengl", "soft", "gl ", "1"}) {
    EXPECT_FALSE(WindowRendererChoice::Parse(bad).has_value()) << bad;
  }
  for (WindowRenderer renderer : {WindowRenderer::Auto, WindowRenderer::Gl, WindowRenderer::Software}) {
    EXPECT_EQ(WindowRendererChoice::Parse(WindowRendererChoice::Name(renderer)), renderer);
  }
}

TEST(WindowRendererChoice, TellsSoftwareGlFromGpuRenderers) {
  struct Case {
    std::string_view glRenderer;
    bool isSoftware;
  };
  // "LLVM" alone proves nothing, since the AMD driver names it too. The virgl row names the
  // renderer behind it in capitals, so the match has to ignore case and look inside the text.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"virgl (LLVMPIPE (LLVM 15.0.6, 256 bits))", true},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowRendererChoice::IsSoftwareGlName(c.glRenderer), c.isSoftware) << c.glRenderer;
  }
}

TEST(WindowRendererChoice, MesaSoftwareSwitchRulesOutGlWithoutAskingIt) {
  const char* saved = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Copied before the first setenv, which may invalidate the pointer from getenv. The optional
  // keeps "not set" apart from "set to nothing", so the right one is restored.
  std::optional<std::string> before = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  for (const char* off : {"", "0", "false"}) {
    setenv("LIBGL_ALWAYS_SOFTWARE", off, 1);
    EXPECT_EQ(WindowRendererChoice::SoftwareOnlyReason(nullptr), "") << off;
  }
  for (const char* on : {"1", "true"}) {
    setenv("LIBGL_ALWAYS_SOFTWARE", on, 1);
    // EXPECT rather than ASSERT: a failed check must not leave the function before the variable is
    // restored below.
    EXPECT_NE(WindowRendererChoice::SoftwareOnlyReason(nullptr).find("LIBGL_ALWAYS_SOFTWARE"), std::string::npos) << on;
  }
  if (before) {
    setenv("LIBGL_ALWAYS_SOFTWARE", before->c_str(), 1);
  } else {
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
  }
}

}  // namespace
