/*
 * Turns codepoints into cells of shared atlas textures, doing each costly step on first use and
 * keeping the result. A glyph request goes through GetFace, which starts SDL_ttf, loads the font
 * file's bytes and opens the face for that style and size, and then through Rasterise, which draws
 * the glyph and packs it into the newest atlas. Faces, atlases and the shelf position depend on
 * each other, so TrimBetweenFrames drops them together, while the file bytes stay for reopening.
 */
#include "platform/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/Resources.h"

namespace platform {
namespace {

// 1 MB each: a race's labels take one and a half, and the largest glyph (200 px) still fits.
constexpr int kAtlasSize = 512;
constexpr int kPadding = 1;

constexpr const char* kRegularFile = "DejaVuSans.ttf";
// Far above any real font (DejaVu Sans Bold is 700 KB).
constexpr std::size_t kMaxFontFileBytes = 64u << 20;
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

// White and transparent (tinted by the vertex colour), filled in place: no picture-sized copy.
TexturePtr NewAtlas() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kAtlasSize, kAtlasSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    Log::Error(std::string("glyph atlas could not be made: ") + SDL_GetError());
    return nullptr;
  }
  // Transparent texels are white rather than black, so filtering at a glyph's edge does not darken
  // it.
  SDL_FillRect(surface, nullptr, 0x00FFFFFF);
  return Texture::FromSurface(surface, "glyph atlas");
}

}  // namespace

// The error_code overload makes a failed file check count as not found instead of throwing.
std::string FontCache::FindFontFile(const std::string& fileName, const std::string& systemFolder) {
  std::error_code error;
  std::string resource = Resources::AssetPath("fonts/" + fileName);
  if (!resource.empty() && std::filesystem::is_regular_file(resource, error)) {
    return resource;
  }
  std::string system = systemFolder + fileName;
  if (!systemFolder.empty() && std::filesystem::is_regular_file(system, error)) {
    return system;
  }
  return {};
}

FontCache::FontCache(const std::string& systemFolder) {
  paths[0] = FindFontFile(kRegularFile, systemFolder);
  paths[1] = FindFontFile(kBoldFile, systemFolder);
  if (paths[1].empty()) {
    paths[1] = paths[0];
  }
  if (paths[0].empty()) {
    paths[0] = paths[1];
  }
  // Each style has borrowed the other's path by now, so an empty first path means that neither
  // file was found.
  if (paths[0].empty()) {
    Log::Error(std::string("text cannot be drawn: neither ") + kRegularFile + " nor " + kBoldFile + " is in " +
               Resources::Root() + "fonts/ or " + systemFolder + " (install fonts-dejavu-core)");
    hasReportedMissing = true;
  }
}

// A third atlas or a thirteenth face triggers the drop. Face holds a raw font pointer and has no
// destructor, so each font is closed by hand before its face goes. Cached glyphs name atlases by
// index, so they cannot outlive the atlases; references from GetGlyph end here too.
void FontCache::TrimBetweenFrames() {
  if (atlases.size() <= kMaxAtlases && faces.size() <= kMaxFaces) {
    return;
  }
  for (auto& [key, face] : faces) {
    if (face->font != nullptr) {
      TTF_CloseFont(face->font);
    }
  }
  faces.clear();
  atlases.clear();
  // Zeros are enough: with no atlas left, the next Rasterise makes one and sets the shelf to the
  // padding.
  shelfX = shelfY = shelfHeight = 0;
}

FontCache::~FontCache() {
  for (auto& [key, face] : faces) {
    if (face->font != nullptr) {
      TTF_CloseFont(face->font);
    }
  }
  faces.clear();
  // SDL_ttf must stay up until the last font is closed, and is shut down only if it was started
  // here.
  if (isTtfReady) {
    TTF_Quit();
  }
}

int FontCache::ClampPixelSize(float pixels) {
  // Written as a negation so that NaN also takes the minimum. Otherwise 13.6 gives 14 and 300
  // gives 200.
  if (!(pixels > 0.0f)) {
    return kMinPixelSize;
  }
  return std::clamp(static_cast<int>(std::lround(pixels)), kMinPixelSize, kMaxPixelSize);
}

bool FontCache::HasFont(FontStyle style) { return GetFace(style, 16) != nullptr; }

FontCache::Face* FontCache::GetFace(FontStyle style, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  int styleIndex = style == FontStyle::Bold ? 1 : 0;
  auto key = std::make_pair(styleIndex, pixelSize);
  auto it = faces.find(key);
  if (it != faces.end()) {
    // A face that failed to open stays in the map with a null font, so asking again for that style
    // and size returns at once, until a trim forgets it.
    return it->second->font != nullptr ? it->second.get() : nullptr;
  }
  auto face = std::make_unique<Face>();
  if (!isTtfReady) {
    if (TTF_Init() != 0) {
      if (!hasReportedMissing) {
        Log::Error(std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
        hasReportedMissing = true;
      }
      faces[key] = std::move(face);
      return nullptr;
    }
    isTtfReady = true;
  }
  const std::string& path = paths[styleIndex];
  std::string& bytes = fileBytes[styleIndex];
  if (!path.empty() && bytes.empty()) {
    // Opened once per file, not once per size: a face per size reading the file anew cost
    // thousands of seeks at start-up.
    const std::string& other = fileBytes[1 - styleIndex];
    // When both styles use one file, bytes already loaded for the other style are copied instead
    // of read again.
    if (paths[1 - styleIndex] == path && !other.empty()) {
      bytes = other;
    } else if (FileRead read = ReadRegularFile(path, kMaxFontFileBytes); read.ok()) {
      bytes = std::move(read.text);
    } else if (!hasReportedMissing) {
      Log::Error("font '" + path + "' " + read.problem);
      hasReportedMissing = true;
    }
  }
  if (!path.empty() && !bytes.empty()) {  // no font at all was reported when the cache was made
    // SDL reads straight from this buffer without copying it, and the font keeps reading from it
    // while open. The bytes must therefore stay unchanged until every face made from them is
    // closed.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
    face->font = memory != nullptr ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
    if (face->font == nullptr) {
      if (!hasReportedMissing) {
        Log::Error("font '" + path + "' could not be opened: " + TTF_GetError());
        hasReportedMissing = true;
      }
    } else {
      TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
      face->metrics.height = TTF_FontHeight(face->font);
      face->metrics.lineSkip = TTF_FontLineSkip(face->font);
      face->metrics.ascent = TTF_FontAscent(face->font);
    }
  }
  // Taken before the move; the Face itself stays where it is on the heap, so the pointer holds
  // until a trim.
  Face* raw = face->font != nullptr ? face.get() : nullptr;
  faces[key] = std::move(face);
  return raw;
}

FontMetrics FontCache::Metrics(FontStyle style, int pixelSize) {
  Face* face = GetFace(style, pixelSize);
  return face != nullptr ? face->metrics : FontMetrics{};
}

const Glyph& FontCache::GetGlyph(FontStyle style, int pixelSize, char32_t codepoint) {
  static const Glyph kEmpty;
  Face* face = GetFace(style, pixelSize);
  if (face == nullptr) {
    return kEmpty;
  }
  auto it = face->glyphs.find(codepoint);
  if (it != face->glyphs.end()) {
    return it->second;
  }
  // Glyphs with nothing to draw are stored as well, so they are not tried again. References to
  // unordered_map elements survive later insertions.
  return face->glyphs.emplace(codepoint, Rasterise(*face, codepoint)).first->second;
}

int FontCache::Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint) {
  Face* face = GetFace(style, pixelSize);
  // A previous of 0 marks the start of a run, where there is no pair to kern.
  if (face == nullptr || previous == 0) {
    return 0;
  }
  return TTF_GetFontKerningSizeGlyphs32(face->font, previous, codepoint);
}

Glyph FontCache::Rasterise(Face& face, char32_t codepoint) {
  Glyph glyph;
  Uint32 cp = static_cast<Uint32>(codepoint);
  if (!TTF_GlyphIsProvided32(face.font, cp)) {
    cp = 0xFFFD;  // the replacement mark instead of an invisible hole
    if (!TTF_GlyphIsProvided32(face.font, cp)) {
      cp = '?';
    }
  }
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face.font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.advance = advance;
  }
  // A space returns with its advance but keeps atlas -1, so it moves the pen without taking atlas
  // room.
  if (codepoint == U' ' || codepoint == U'\t') {
    return glyph;
  }
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, cp, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) {
    return glyph;
  }
  int w = rendered->w;
  int h = rendered->h;
  // With padding on both sides, a cell may be at most 510 pixels wide or high; a larger one keeps
  // only its advance.
  if (w <= 0 || h <= 0 || w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) {
    SDL_FreeSurface(rendered);
    return glyph;
  }
  // Shelf packing into the current atlas; a full atlas starts the next one.
  if (atlases.empty() || shelfX + w + kPadding > kAtlasSize) {
    shelfX = kPadding;
    shelfY += shelfHeight + kPadding;
    shelfHeight = 0;
  }
  // Checked for every glyph, not just on a new shelf, because a taller cell can overrun the bottom
  // of the current one.
  if (atlases.empty() || shelfY + h + kPadding > kAtlasSize) {
    atlases.push_back(NewAtlas());
    shelfX = kPadding;
    shelfY = kPadding;
    shelfHeight = 0;
  }
  Texture* atlas = atlases.back().get();
  if (atlas == nullptr || atlas->surface() == nullptr) {
    SDL_FreeSurface(rendered);
    return glyph;
  }
  // Copies colour and alpha as they are instead of blending them over the atlas.
  SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
  SDL_Rect target{shelfX, shelfY, w, h};
  SDL_BlitSurface(rendered, nullptr, atlas->surface(), &target);
  SDL_FreeSurface(rendered);
  atlas->MarkChanged();
  glyph.atlas = static_cast<int>(atlases.size()) - 1;
  glyph.x = shelfX;
  glyph.y = shelfY;
  glyph.width = w;
  glyph.height = h;
  shelfX += w + kPadding;
  // The tallest cell so far sets where the next shelf begins, so shelves never overlap.
  shelfHeight = std::max(shelfHeight, h);
  return glyph;
}

}  // namespace platform
