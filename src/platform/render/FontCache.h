#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace platform {

enum class FontStyle { Normal, Bold };

// One rendered glyph in an atlas: a cell as tall as the font's line, drawn at the pen position.
struct Glyph {
  int atlas = -1;  // index into FontCache::Atlas; -1 for glyphs with nothing to draw
  int x = 0, y = 0, width = 0, height = 0;
  int advance = 0;
};

struct FontMetrics {
  int height = 0;    // ascent + descent, pixels
  int lineSkip = 0;  // distance between baselines
  int ascent = 0;
};

// Fonts by style and pixel size, and their glyphs rendered once into shared atlas textures, so a
// label costs a few textured quads per frame and never a new texture. The game's font is DejaVu
// Sans (regular and bold), found like every other asset under fonts/ in the resources
// (Resources), else in the system's DejaVu folder (Debian's fonts-dejavu-core); a style found
// nowhere borrows the other's file. Without any font, text draws nothing and one error line says
// where the font was looked for.
class FontCache {
 public:
  static constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";

  // systemFolder (with a trailing '/') is the fallback after the resources.
  explicit FontCache(const std::string& systemFolder = kSystemFontFolder);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  static constexpr int kMinPixelSize = 6;
  static constexpr int kMaxPixelSize = 200;
  static int ClampPixelSize(float pixels);

  bool HasFont(FontStyle style);
  FontMetrics Metrics(FontStyle style, int pixelSize);
  const Glyph& GetGlyph(FontStyle style, int pixelSize, char32_t codepoint);
  int Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint);
  Texture* Atlas(int index) const {
    return index >= 0 && index < static_cast<int>(atlases.size()) ? atlases[static_cast<std::size_t>(index)].get()
                                                                  : nullptr;
  }

  // Glyphs rasterised at more sizes than this many atlases hold, or faces open at more sizes than
  // kMaxFaces (a label growing through a tween, or a name above a rider as the camera zooms, meets
  // a new size every frame), are all dropped at once and made again as they are drawn: the same
  // pixels, and memory bounded. Call between frames, never while one is being collected (its
  // batches point at the atlases).
  static constexpr std::size_t kMaxAtlases = 2;
  static constexpr std::size_t kMaxFaces = 12;
  void TrimBetweenFrames();
  std::size_t atlasCount() const { return atlases.size(); }

  // Where a font file was found (empty when none).
  const std::string& FontPath(FontStyle style) const { return paths[style == FontStyle::Bold ? 1 : 0]; }
  // The resource fonts/<fileName> when it exists, else systemFolder + fileName when that exists,
  // else empty.
  static std::string FindFontFile(const std::string& fileName, const std::string& systemFolder);

 private:
  struct Face {
    TTF_Font* font = nullptr;
    FontMetrics metrics;
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  Face* GetFace(FontStyle style, int pixelSize);
  Glyph Rasterise(Face& face, char32_t codepoint);

  std::string paths[2];
  // Each font file read once: every pixel size opens its face from these bytes.
  std::string fileBytes[2];
  bool hasReportedMissing = false;
  bool isTtfReady = false;
  std::map<std::pair<int, int>, std::unique_ptr<Face>> faces;
  std::vector<TexturePtr> atlases;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

}  // namespace platform
