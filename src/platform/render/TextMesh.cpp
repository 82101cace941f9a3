/*
 * Draws a label with glyphs rastered to suit its scale on screen. Draw picks a pixel size, lays
 * the text out in pixels and scales the quads back to local units. LocalBounds has no font, so it
 * estimates from the text.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

#include "platform/render/DrawStateHash.h"
#include "platform/render/RenderContext.h"

namespace platform {
void TextMesh::Draw(RenderContext& context) {
  FontCache* fonts = context.fonts();
  if (fonts == nullptr || text.empty() || characterSize <= 0.0f) {
    return;
  }
  FontMetrics base = fonts->Metrics(fontStyle, 64);
  if (base.height <= 0) {
    return;
  }
  // Raster at the on-screen size of one line.
  float linePixels = characterSize * context.PixelsPerUnit();
  // With characterSize 0.5, 100 pixels per unit and a base height of 80, linePixels is 50 and the
  // size asked for is 40.
  int pixelSize = FontCache::ClampPixelSize(linePixels * 64.0f / static_cast<float>(base.height));
  FontMetrics metrics = fonts->Metrics(fontStyle, pixelSize);
  if (metrics.height <= 0) {
    return;
  }
  TextLayout::Result layout = TextLayout::Layout(*fonts, text, fontStyle, pixelSize, {0.0f, 0.0f}, anchor, lineSpacing);
  // Divides by the height at the clamped size, so clamping changes the sharpness but not the
  // label's size.
  float unitsPerPixel = characterSize / static_cast<float>(metrics.height);
  context.SetTint(ownMaterial.color);
  context.SetUvTransform({1.0f, 1.0f}, {0.0f, 0.0f});
  TextLayout::Emit(context, *fonts, layout, {0.0f, 0.0f}, unitsPerPixel, color);
}

void TextMesh::HashDrawState(DrawStateHash& hash) const {
  Renderer::HashDrawState(hash);
  hash.Add(text);
  hash.Add(characterSize);
  hash.Add(color);
  hash.Add(fontStyle);
  hash.Add(anchor);
  hash.Add(lineSpacing);
}

bool TextMesh::LocalBounds(glm::vec3& min, glm::vec3& max) const {
  if (text.empty()) {
    return false;
  }
  // Generous: the block's real width needs the font; a label is rarely longer than this.
  float w = characterSize * 0.7f * static_cast<float>(text.size());
  float h = characterSize * static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
  // Covers both sides of the origin, since the anchor decides where the block lies.
  min = {-w, -h, 0.0f};
  max = {w, h, 0.0f};
  return true;
}

}  // namespace platform
