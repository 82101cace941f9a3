#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/DrawStateHash.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace platform {

// A picture: RGBA pixels kept in memory, uploaded to the renderer on first use. Shared by
// std::shared_ptr between the images and sprites that show it; it outlives any renderer (the
// uploaded copy is dropped when its renderer goes and made again on the next draw).
//
// Loading never throws: a file or byte buffer that does not decode logs one error line and
// yields nullptr.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A PNG (or any format SDL_image reads) from a file path.
  static std::shared_ptr<Texture> FromFile(const std::string& path);
  // Encoded bytes from outside (a download) go through DecodePicture (PictureDecoder.h), which caps
  // the pixel size before decoding.
  // A picture from straight RGBA bytes, 4 per pixel, rows top to bottom.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             const std::string& what = "picture");
  // Every picture (PNG, JPEG, BMP) directly under assets/<folder>, in file-name order. A file
  // that does not decode is left out with an error line; a missing folder gives none.
  // Decoded pictures are kept by path, size and modification time: loading the same unchanged
  // files again (every race's lobby) shares the pictures instead of decoding them anew.
  static std::vector<std::shared_ptr<Texture>> LoadPictures(const std::string& folder);

  int width() const { return pixelWidth; }
  int height() const { return pixelHeight; }
  const std::string& name() const { return textureName; }

  // RGBA of one pixel (x right, y down from the top-left); zeros outside the picture.
  std::uint32_t PixelRgba(int x, int y) const;

  // Writes the picture as a PNG; false (and a log line) on failure.
  bool SavePng(const std::string& path) const;

  // --- used by the renderer ---
  // The uploaded copy for this renderer, made (or refreshed after MarkChanged) on demand.
  SDL_Texture* Upload(SDL_Renderer* renderer);
  SDL_Surface* surface() const { return pixels; }
  // Tells the texture that its pixels were edited in place (glyph atlases grow this way).
  void MarkChanged() {
    isUploadStale = true;
    stamp = NextDrawStamp();
  }
  // Differs between any two textures and after every MarkChanged (see DrawStateHash).
  std::uint64_t drawStamp() const { return stamp; }
  // Drops every uploaded copy made for this renderer; called when the renderer is destroyed.
  static void ForgetRenderer(SDL_Renderer* renderer);
  // Takes ownership of a surface already in the texture's pixel format.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& what);

 private:
  Texture() = default;
  void DropUpload();

  SDL_Surface* pixels = nullptr;
  SDL_Texture* uploaded = nullptr;
  SDL_Renderer* uploadedFor = nullptr;
  bool isUploadStale = false;
  std::uint64_t stamp = NextDrawStamp();
  int pixelWidth = 0;
  int pixelHeight = 0;
  std::string textureName;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
