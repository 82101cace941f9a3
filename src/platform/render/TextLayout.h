#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FontCache.h"
#include "platform/tween/Graphic.h"

namespace platform {

class RenderContext;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct PlacedGlyph {
  int atlas = -1;
  glm::vec2 topLeft{0.0f};  // pixels from the box's top-left corner, y down
  glm::vec2 size{0.0f};
  glm::vec2 uv0{0.0f}, uv1{0.0f};  // in the atlas, 0..1
};

// Lays text out in a box at one pixel size: lines broken at '\n' and, when the box has a
// width, wrapped between words (a word longer than the box is broken between letters); lines
// aligned by the anchor. All sizes in raster pixels.
class TextLayout {
 public:
  struct Result {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};  // of the laid-out block
    int lineCount = 0;
  };
  // boxSize.x <= 0: no wrapping; the block is then placed around x = 0 by the anchor's column
  // (left edge, centre or right edge at 0). boxSize.y <= 0 likewise for rows.
  static Result Layout(FontCache& fonts, const std::string& utf8, FontStyle style, int pixelSize, glm::vec2 boxSize,
                       TextAnchor anchor, float lineSpacing = 1.0f);
  static std::u32string DecodeUtf8(const std::string& utf8);
  // Emits a layout as textured quads: pixel (x right, y down) goes to the local point
  // origin + (x, -y) * unitsPerPixel.
  static void Emit(RenderContext& context, FontCache& fonts, const Result& layout, glm::vec2 origin,
                   float unitsPerPixel, Color color);
};

}  // namespace platform
