/*
 * Lays the text out in raster pixels and emits the glyphs scaled back to canvas units. DrawUI
 * settles the font size first, then shifts unwrapped lines into place, then emits the shadow and
 * the text from the same layout, so the two match glyph for glyph.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/render/DrawStateHash.h"
#include "platform/render/FontCache.h"
#include "platform/render/RenderContext.h"

namespace platform {

void Text::DrawUI(RenderContext& context) {
  FontCache* fonts = context.fonts();
  if (fonts == nullptr || text.empty() || fontSize <= 0.0f) {
    return;
  }
  glm::vec2 rect = rectSize();
  glm::vec2 lo = rectMin();
  float pixelsPerUnit = context.PixelsPerUnit();
  if (pixelsPerUnit <= 0.0f) {
    return;
  }
  float size = fontSize;
  TextLayout::Result layout;
  int pixelSize = 0;
  float unitsPerPixel = 1.0f;
  // Lay out at the raster size; with best fit, step the size down until the block fits.
  for (int attempt = 0; attempt < 24; ++attempt) {
    pixelSize = FontCache::ClampPixelSize(size * pixelsPerUnit);
    // Taken from the clamped pixel size, so the text keeps its size in canvas units even when the
    // raster size was limited. Size 32 at 2 pixels per unit gives 64 pixels and 0.5 units per
    // pixel.
    unitsPerPixel = size / static_cast<float>(pixelSize);
    glm::vec2 box = rect / unitsPerPixel;
    layout =
        TextLayout::Layout(*fonts, text, fontStyle, pixelSize, {wrap ? box.x : 0.0f, box.y}, alignment, lineSpacing);
    bool fits = layout.size.x * unitsPerPixel <= rect.x + 0.5f && layout.size.y * unitsPerPixel <= rect.y + 0.5f;
    if (!bestFit || fits || size <= minFontSize) {
      break;
    }
    // Steps go 32, 28.8, 25.92 and so on, never below minFontSize. After the last attempt the
    // latest layout is used even if it is still too big.
    size = std::max(minFontSize, size * 0.9f);
  }
  if (!wrap) {
    // The layout placed lines against x = 0 by the anchor's column; move that to the rectangle.
    int column = static_cast<int>(alignment) % 3;
    float shift = column == 0 ? 0.0f : column == 1 ? rect.x * 0.5f : rect.x;
    for (PlacedGlyph& g : layout.glyphs) {
      // Glyph positions are in raster pixels, so the shift is converted: 100 units at 0.5 units
      // per pixel is 200.
      g.topLeft.x += shift / unitsPerPixel;
    }
  }
  glm::vec2 origin{lo.x, lo.y + rect.y};  // the rectangle's top-left
  Color c = DrawColor();
  if (shadowColor.a > 0.0f) {
    // Emitted before the text so that it lies underneath, and faded along with it.
    Color s = shadowColor;
    s.a *= c.a;
    TextLayout::Emit(context, *fonts, layout, origin + shadowOffset, unitsPerPixel, s);
  }
  TextLayout::Emit(context, *fonts, layout, origin, unitsPerPixel, c);
}

void Text::HashDrawState(DrawStateHash& hash) const {
  UIElement::HashDrawState(hash);
  hash.Add(text);
  hash.Add(fontSize);
  hash.Add(fontStyle);
  hash.Add(alignment);
  hash.Add(wrap);
  hash.Add(lineSpacing);
  hash.Add(bestFit);
  hash.Add(minFontSize);
  hash.Add(shadowColor);
  hash.Add(shadowOffset);
}

}  // namespace platform
