#pragma once

// Decoding of pictures from outside (downloads): everything here may run on any thread except
// PicturePixels::TakeTexture, and nothing here logs (the log belongs to the main thread).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/render/Texture.h"

struct SDL_Surface;

namespace platform {

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

// What a picture from outside may cost, checked from its header before any pixel memory is taken.
struct PictureLimits {
  int maxSide = 4096;                    // pixels, width and height each
  std::int64_t maxPixels = 1024 * 1024;  // width times height
};

// The format and pixel size a PNG or JPEG declares in its header, read without decoding anything.
// nullopt with problem set for any other bytes, a cut-off header or a size of zero.
std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes, std::string& problem);

// Walks a PNG's chunk list without decoding: IHDR first, every chunk's length inside the data, an
// IDAT, and an IEND (bytes after it are ignored). CRCs are left to the decoder. A chunk that claims
// to run past the end is what sends some decoders into an endless loop.
bool CheckPngChunks(std::span<const std::uint8_t> bytes, std::string& problem);

// Decoded pixels in the texture's own format, not yet a texture, so a decoder thread can make them.
class PicturePixels {
 public:
  // Takes ownership of the surface.
  explicit PicturePixels(SDL_Surface* surface);
  ~PicturePixels();
  PicturePixels(PicturePixels&& other) noexcept;
  PicturePixels& operator=(PicturePixels&& other) noexcept;
  PicturePixels(const PicturePixels&) = delete;
  PicturePixels& operator=(const PicturePixels&) = delete;

  int width() const;
  int height() const;
  // The pixels as a texture; main thread only. Leaves this empty.
  TexturePtr TakeTexture(const std::string& what);

 private:
  SDL_Surface* surface = nullptr;
};

// Asked between rows while decoding; true ends the decode with problem kDecodeStopped.
using DecodeStop = std::function<bool()>;
inline constexpr const char* kDecodeStopped = "decoding was stopped";

// Decodes a PNG (libspng, after CheckPngChunks) or a JPEG from memory. The header's size is checked
// against the limits before any pixel memory is taken, so a hostile picture cannot exhaust memory.
// nullopt with problem set when refused, undecodable or stopped; never throws.
std::optional<PicturePixels> DecodePicturePixels(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                                 std::string& problem, const DecodeStop& shouldStop = {});

// DecodePicturePixels made into a texture at once; main thread only.
TexturePtr DecodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits, const std::string& what,
                         std::string& problem);

}  // namespace platform
