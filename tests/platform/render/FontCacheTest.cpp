#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/FontCache.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"

namespace {
using namespace platform;
using testing_support::TempFolder;

// The resources live in a temporary folder; the system's DejaVu folder is the real one (the
// fonts-dejavu-core package) unless a case points it at an empty folder.
class FontCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(resources.File("fonts"));
    std::filesystem::create_directories(emptySystem.File("dejavu"));
    Resources::SetRootOverride(resources.path);
  }
  // The override is set through a static call and would outlive the fixture, leaving later tests
  // pointed at a deleted folder.
  void TearDown() override { Resources::SetRootOverride(""); }
  // Copies a real system font into the temporary resources. The fonts folder must already exist,
  // which SetUp takes care of, and copying the same name twice in one test would throw.
  void ShipInResources(const std::string& fileName) {
    std::filesystem::copy_file(std::string(FontCache::kSystemFontFolder) + fileName,
                               resources.File("fonts/" + fileName));
  }
  // The trailing slash matters because file names are appended directly to the folder string.
  std::string NoSystemFonts() const { return emptySystem.File("dejavu") + "/"; }

  TempFolder resources;
  TempFolder emptySystem;
};

TEST_F(FontCacheTest, TheResourcesComeFirstAndTheSystemFolderFillsIn) {
  // The other checks copy or open this font, so the test stops with a clear message where the
  // package is absent.
  ASSERT_TRUE(std::filesystem::is_regular_file(std::string(FontCache::kSystemFontFolder) + "DejaVuSans.ttf"))
      << "fonts-dejavu-core is not installed";
  ShipInResources("DejaVuSans.ttf");
  FontCache fonts;
  EXPECT_EQ(fonts.FontPath(FontStyle::Normal), resources.File("fonts/DejaVuSans.ttf"));
  // Only the regular file was shipped, so bold is taken from the system folder before the regular
  // file is borrowed.
  EXPECT_EQ(fonts.FontPath(FontStyle::Bold), std::string(FontCache::kSystemFontFolder) + "DejaVuSans-Bold.ttf");
  EXPECT_TRUE(fonts.HasFont(FontStyle::Normal));
  EXPECT_GT(fonts.Metrics(FontStyle::Normal, 32).height, 0);

  // Without the system folder, the bold style borrows the regular file of the resources.
  FontCache resourcesOnly(NoSystemFonts());
  EXPECT_EQ(resourcesOnly.FontPath(FontStyle::Bold), resources.File("fonts/DejaVuSans.ttf"));
  EXPECT_TRUE(resourcesOnly.HasFont(FontStyle::Bold));
}

TEST_F(FontCacheTest, NoFontAnywhereIsOneErrorAndTextDrawsNothing) {
  LogCapture log;
  FontCache fonts(NoSystemFonts());
  EXPECT_EQ(fonts.FontPath(FontStyle::Normal), "");
  EXPECT_FALSE(fonts.HasFont(FontStyle::Normal));
  EXPECT_FALSE(fonts.HasFont(FontStyle::Bold));
  EXPECT_EQ(fonts.GetGlyph(FontStyle::Normal, 24, U'A').atlas, -1);
  EXPECT_EQ(fonts.Metrics(FontStyle::Bold, 40).height, 0);
  // Five lookups over two styles have failed by now, yet the error is logged once for the cache.
  EXPECT_EQ(log.Count("text cannot be drawn"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, resources.File("fonts")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "fonts-dejavu-core"));
}

// Glyphs at many sizes (a label through a growing tween) fill atlases; between frames they are
// all dropped and made again as needed, with the same pixels.
TEST_F(FontCacheTest, TrimmingBetweenFramesBoundsTheAtlasesAndKeepsTheGlyphs) {
  FontCache fonts;
  auto pixelsOf = [&](const Glyph& glyph) {
    std::vector<std::uint32_t> pixels;
    const Texture* atlas = fonts.Atlas(glyph.atlas);
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) pixels.push_back(atlas->PixelRgba(glyph.x + x, glyph.y + y));
    }
    return pixels;
  };
  const std::vector<std::uint32_t> before = pixelsOf(fonts.GetGlyph(FontStyle::Bold, 40, U'A'));
  ASSERT_FALSE(before.empty());
  fonts.TrimBetweenFrames();
  EXPECT_EQ(fonts.atlasCount(), 1u) << "nothing to trim yet";
  for (int size = 60; size <= FontCache::kMaxPixelSize; size += 4) {
    for (char32_t c = U'A'; c <= U'Z'; ++c) fonts.GetGlyph(FontStyle::Bold, size, c);
  }
  ASSERT_GT(fonts.atlasCount(), FontCache::kMaxAtlases);
  fonts.TrimBetweenFrames();
  EXPECT_EQ(fonts.atlasCount(), 0u);
  EXPECT_EQ(pixelsOf(fonts.GetGlyph(FontStyle::Bold, 40, U'A')), before);
  EXPECT_EQ(fonts.atlasCount(), 1u);
}

}  // namespace
