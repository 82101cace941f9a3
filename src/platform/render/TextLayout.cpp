/*
 * Turns UTF-8 text into positioned glyph quads. Layout decodes the string, breaks it into lines,
 * measures them and places each glyph in pixels with y down; Emit later turns that result into
 * triangles in local units with y up. Both need the same FontCache, because a placed glyph holds
 * only an atlas index.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"

namespace platform {

// Reads the lead byte for the sequence length, then shifts in six bits per continuation byte. Bad
// input never fails: it yields U+FFFD and decoding resumes one byte further on. For example C3 A9
// gives (3 << 6) | 0x29 = U+00E9.
std::u32string TextLayout::DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // This check keeps the continuation loop inside the string; the whole unfinished tail becomes
    // one U+FFFD.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut off mid-character
      out.push_back(0xFFFD);
      break;
    }
    bool isValid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        isValid = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogate halves and values past U+10FFFF are not characters. Stepping a single byte lets a
    // valid character right after a broken lead byte still be read.
    if (!isValid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Returns an empty result with no lines when the font has no height at this size or the text is
// empty. Past that point there is at least one line, which the block height below relies on.
TextLayout::Result TextLayout::Layout(FontCache& fonts, const std::string& utf8, FontStyle style, int pixelSize,
                                      glm::vec2 boxSize, TextAnchor anchor, float lineSpacing) {
  Result result;
  FontMetrics metrics = fonts.Metrics(style, pixelSize);
  if (metrics.height <= 0 || utf8.empty()) {
    return result;
  }
  std::u32string text = DecodeUtf8(utf8);

  // Break into lines of codepoints, wrapping at the box width.
  std::vector<std::u32string> lines;
  std::vector<int> widths;
  // Kerning plus advance, the same sum the pen moves by during placement, so measured widths match
  // the drawn ones.
  auto advanceOf = [&](char32_t prev, char32_t cp) {
    return fonts.Kerning(style, pixelSize, prev, cp) + fonts.GetGlyph(style, pixelSize, cp).advance;
  };
  auto widthOf = [&](const std::u32string& line) {
    int w = 0;
    char32_t prev = 0;
    for (char32_t cp : line) {
      w += advanceOf(prev, cp);
      prev = cp;
    }
    return w;
  };
  float maxWidth = boxSize.x;
  std::size_t start = 0;
  // The bound is inclusive so that text ending in a newline gets a last empty line: "a\n" makes
  // two lines.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    if (maxWidth <= 0.0f) {
      lines.push_back(paragraph);
    } else {
      std::u32string line;
      std::size_t i = 0;
      while (i < paragraph.size()) {
        // Next word with the spaces before it.
        std::size_t wordEnd = i;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] == U' ') ++wordEnd;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] != U' ') ++wordEnd;
        std::u32string word = paragraph.substr(i, wordEnd - i);
        std::u32string candidate = line + word;
        // An empty line takes the word even when it is too wide; the loop below then splits it.
        if (line.empty() || static_cast<float>(widthOf(candidate)) <= maxWidth) {
          line = candidate;
        } else {
          lines.push_back(line);
          // The spaces that separated the words are dropped at the wrap, so the new line starts
          // with a letter.
          std::size_t firstLetter = word.find_first_not_of(U' ');
          line = firstLetter == std::u32string::npos ? std::u32string() : word.substr(firstLetter);
        }
        // A single word wider than the box is broken between letters.
        while (static_cast<float>(widthOf(line)) > maxWidth && line.size() > 1) {
          // The cut stays between 1 and size - 1, so each pass shortens the line and the loop
          // ends. A single letter wider than the box is kept whole.
          std::size_t cut = line.size() - 1;
          while (cut > 1 && static_cast<float>(widthOf(line.substr(0, cut))) > maxWidth) --cut;
          lines.push_back(line.substr(0, cut));
          line = line.substr(cut);
        }
        i = wordEnd;
      }
      lines.push_back(line);
    }
    if (end == std::u32string::npos) {
      break;
    }
    start = end + 1;
  }
  for (auto& line : lines) {
    while (!line.empty() && line.back() == U' ') line.pop_back();  // trailing spaces do not count for alignment
    widths.push_back(widthOf(line));
  }

  // Both lines depend on the order of the TextAnchor values: MiddleRight is 5, giving column 2 and
  // row 1.
  int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
  float lineStep = static_cast<float>(metrics.lineSkip) * lineSpacing;
  // The last line adds only its glyph height, not a full step: height 20, step 24 and three lines
  // make 20 + 48 = 68.
  float blockHeight = static_cast<float>(metrics.height) + lineStep * static_cast<float>(lines.size() - 1);
  float blockWidth = 0.0f;
  for (int w : widths) blockWidth = std::max(blockWidth, static_cast<float>(w));
  float top = 0.0f;
  if (boxSize.y > 0.0f) {
    top = row == 0 ? 0.0f : row == 1 ? (boxSize.y - blockHeight) * 0.5f : boxSize.y - blockHeight;
  } else {
    // Without a box height the block is placed around y = 0: a middle anchor puts a block of 68 at
    // -34.
    top = row == 0 ? 0.0f : row == 1 ? -blockHeight * 0.5f : -blockHeight;
  }
  result.size = {blockWidth, blockHeight};
  result.lineCount = static_cast<int>(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    float w = static_cast<float>(widths[l]);
    float left;
    if (boxSize.x > 0.0f) {
      left = column == 0 ? 0.0f : column == 1 ? (boxSize.x - w) * 0.5f : boxSize.x - w;
    } else {
      left = column == 0 ? 0.0f : column == 1 ? -w * 0.5f : -w;
    }
    // Whole pixels keep glyphs crisp with the nearest-neighbour software renderer.
    float pen = std::round(left);
    float y = std::round(top + lineStep * static_cast<float>(l));
    char32_t prev = 0;
    for (char32_t cp : lines[l]) {
      pen += static_cast<float>(fonts.Kerning(style, pixelSize, prev, cp));
      const Glyph& g = fonts.GetGlyph(style, pixelSize, cp);
      // A glyph without an atlas places no quad but still moves the pen below.
      if (g.atlas >= 0) {
        Texture* atlas = fonts.Atlas(g.atlas);
        float aw = static_cast<float>(atlas->width());
        float ah = static_cast<float>(atlas->height());
        PlacedGlyph placed;
        placed.atlas = g.atlas;
        placed.topLeft = {pen, y};
        placed.size = {static_cast<float>(g.width), static_cast<float>(g.height)};
        placed.uv0 = {static_cast<float>(g.x) / aw, static_cast<float>(g.y) / ah};
        placed.uv1 = {static_cast<float>(g.x + g.width) / aw, static_cast<float>(g.y + g.height) / ah};
        result.glyphs.push_back(placed);
      }
      pen += static_cast<float>(g.advance);
      prev = cp;
    }
  }
  return result;
}

void TextLayout::Emit(RenderContext& context, FontCache& fonts, const Result& layout, glm::vec2 origin,
                      float unitsPerPixel, Color color) {
  ShapeVertex quad[6];
  for (const PlacedGlyph& g : layout.glyphs) {
    // Flips y, since layout runs down and local space runs up. At 0.01 units per pixel, a glyph at
    // (10, 4) sized (8, 12) with origin zero spans (0.1, -0.16) to (0.18, -0.04).
    glm::vec2 lo = origin + glm::vec2(g.topLeft.x, -(g.topLeft.y + g.size.y)) * unitsPerPixel;
    glm::vec2 hi = lo + g.size * unitsPerPixel;
    // The bottom corners take uv1.y because v runs down the atlas.
    quad[0] = {{lo.x, lo.y, 0}, color, {g.uv0.x, g.uv1.y}};
    quad[1] = {{hi.x, lo.y, 0}, color, {g.uv1.x, g.uv1.y}};
    quad[2] = {{hi.x, hi.y, 0}, color, {g.uv1.x, g.uv0.y}};
    quad[3] = quad[0];
    quad[4] = quad[2];
    quad[5] = {{lo.x, hi.y, 0}, color, {g.uv0.x, g.uv0.y}};
    context.AddTriangles(quad, fonts.Atlas(g.atlas));
  }
}

}  // namespace platform
