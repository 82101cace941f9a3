/*
 * Turns PNG or JPEG bytes from memory into pixels in the texture format, refusing bad or oversized
 * input with a reason in problem. The declared size is read from the header first and held against
 * the limits; only then does the decoder for that format run. PNG data also has its chunk list
 * walked before libspng sees it, and is decoded row by row so it can be stopped midway. JPEG data
 * goes through SDL_image in one call. The resulting surface has a single owner until it is handed
 * over to become a texture.
 */
#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spng.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The caller must make sure that four bytes exist from at onwards. Each byte is widened to
// unsigned before shifting, so a top byte of 0x80 or more does not land in an int's sign bit.
// Bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

int BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) { return (bytes[at] << 8) | bytes[at + 1]; }

// Expects the signature to have been checked already. The 24 bytes it needs are 8 of signature, 4
// of length, 4 of type and 4 each of width and height, which puts the width at 16 and the height
// at 20.
std::optional<PictureHeader> ReadPngHeader(std::span<const std::uint8_t> bytes, std::string& problem) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
  if (bytes.size() < 24 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
    problem = "PNG header is cut off or has no IHDR chunk";
    return std::nullopt;
  }
  const std::uint32_t width = BigEndian32(bytes, 16);
  const std::uint32_t height = BigEndian32(bytes, 20);
  // The upper bound keeps the casts to int below from changing the value.
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
    problem = "PNG header gives an impossible size";
    return std::nullopt;
  }
  return PictureHeader{PictureFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(std::uint8_t marker) {
  // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Steps from marker to marker until a start-of-frame segment gives the size. Every pass moves at
// forward or leaves the loop, so it ends on any input. Running out of bytes breaks out to the
// cut-off message at the bottom.
std::optional<PictureHeader> ReadJpegHeader(std::span<const std::uint8_t> bytes, std::string& problem) {
  std::size_t at = 2;  // past SOI
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF) {
      problem = "JPEG has no marker where one belongs";
      return std::nullopt;
    }
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      // Moves one byte only, because the second 0xFF may itself be the start of the real marker.
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) {
      problem = "JPEG image data starts before its size is given";
      return std::nullopt;
    }
    if (at + 4 > bytes.size()) {
      break;
    }
    const int length = BigEndian16(bytes, at + 2);
    // The length counts its own two bytes, so anything below 2 cannot be right.
    if (length < 2) {
      problem = "JPEG segment has an impossible length";
      return std::nullopt;
    }
    if (IsStartOfFrame(marker)) {
      // Length, precision, height, width.
      if (at + 9 > bytes.size() || length < 7) {
        break;
      }
      const int height = BigEndian16(bytes, at + 5);
      const int width = BigEndian16(bytes, at + 7);
      if (width == 0 || height == 0) {
        problem = "JPEG header gives no size";
        return std::nullopt;
      }
      return PictureHeader{PictureFormat::Jpeg, width, height};
    }
    // The 2 is for the marker itself, which the length leaves out: a segment at 2 with length 16
    // is followed by one at 20.
    at += 2 + static_cast<std::size_t>(length);
  }
  problem = "JPEG header is cut off before its size";
  return std::nullopt;
}

bool IsPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

// Chunk types are ASCII letters, so a type that passes can be put into a message as text.
bool IsChunkType(std::span<const std::uint8_t> type) {
  return std::all_of(type.begin(), type.end(),
                     [](std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// "" when a picture of this size is within the limits; why not otherwise.
std::string OverLimits(int width, int height, const PictureLimits& limits) {
  if (width > limits.maxSide || height > limits.maxSide) {
    return "picture of " + SizeText(width, height) + " pixels is larger than the limit of " +
           std::to_string(limits.maxSide) + " per side";
  }
  // Multiplied in 64 bits because two large int sides would overflow. With the default limits
  // 4096x256 is exactly 1048576 pixels and passes, while 2000x600 is 1200000 and is refused
  // although both sides are under 4096.
  if (std::int64_t{width} * height > limits.maxPixels) {
    return "picture of " + SizeText(width, height) + " pixels is over the budget of " +
           std::to_string(limits.maxPixels) + " pixels";
  }
  return "";
}

// The format textures keep their pixels in, so handing decoded pixels over costs no conversion.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHolder = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct SpngFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// No real picture needs more: an ancillary chunk (a colour profile, text) of a megabyte at most,
// four megabytes of them kept.
constexpr std::size_t kMaxChunkBytes = 1u << 20;
constexpr std::size_t kMaxChunkCacheBytes = 4u << 20;

// Gives libspng's own text for the code.
std::string SpngProblem(int code) { return std::string("picture could not be decoded: ") + spng_strerror(code); }

// Decodes into a surface that already has the texture's size and depth, writing RGBA bytes first
// and reordering them in place, so no second pixel buffer is needed. The context and the surface
// sit in holders, so every early return frees both.
std::optional<PicturePixels> DecodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                       std::string& problem, const DecodeStop& shouldStop) {
  if (!CheckPngChunks(bytes, problem)) {
    return std::nullopt;
  }
  const std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(0));
  if (context == nullptr) {
    problem = "picture could not be decoded: out of memory";
    return std::nullopt;
  }
  spng_ctx* png = context.get();
  const auto side = static_cast<std::uint32_t>(limits.maxSide);
  // From here each call runs only if the ones before it succeeded, so code keeps the first
  // failure. The limits have to be set before the header is read for libspng to apply them to it.
  int code = spng_set_image_limits(png, side, side);
  if (code == 0) code = spng_set_chunk_limits(png, kMaxChunkBytes, kMaxChunkCacheBytes);
  // A broken checksum on an optional chunk drops that chunk, as other decoders do; on pixels it fails.
  if (code == 0) code = spng_set_crc_action(png, SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
  if (code == 0) code = spng_set_png_buffer(png, bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  if (code == 0) code = spng_get_ihdr(png, &ihdr);
  if (code != 0) {
    problem = SpngProblem(code);
    return std::nullopt;
  }
  const int width = static_cast<int>(ihdr.width);
  const int height = static_cast<int>(ihdr.height);
  // On success this also leaves problem empty. The size checked here is the one libspng read,
  // which is the one the surface is made from.
  if (problem = OverLimits(width, height, limits); !problem.empty()) {
    return std::nullopt;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::size_t imageBytes = 0;
  if (code = spng_decoded_image_size(png, SPNG_FMT_RGBA8, &imageBytes); code != 0) {
    problem = SpngProblem(code);
    return std::nullopt;
  }
  SurfaceHolder surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat));
  // The rows must lie back to back: they are placed at row_num * rowBytes, and the reordering loop
  // runs over the image as one block. For a width of 100 the pitch has to be 400.
  if (surface == nullptr || static_cast<std::size_t>(surface->pitch) != rowBytes ||
      imageBytes != rowBytes * static_cast<std::size_t>(height)) {
    problem = "picture could not be decoded: no memory for its pixels";
    return std::nullopt;
  }
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  // Row by row, so a decode can be stopped between rows.
  if (code = spng_decode_image(png, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
      code != 0) {
    problem = SpngProblem(code);
    return std::nullopt;
  }
  do {
    // Asked before each row, so a stop takes effect after at most one more row; the partly filled
    // surface is freed on return.
    if (shouldStop && shouldStop()) {
      problem = kDecodeStopped;
      return std::nullopt;
    }
    spng_row_info row{};
    if (code = spng_get_row_info(png, &row); code != 0) break;
    // An interlaced pass's row goes to its own pixels of that picture row, leaving the others.
    code = spng_decode_row(png, pixels + row.row_num * rowBytes, rowBytes);
  } while (code == 0);
  // libspng reports the end of the image with SPNG_EOI, so the loop ends on a non-zero code even
  // when all went well.
  if (code != SPNG_EOI) {
    problem = SpngProblem(code);
    return std::nullopt;
  }
  // R, G, B, A bytes to the texture's ARGB words, in place.
  for (std::size_t at = 0; at < imageBytes; at += 4) {
    // Built as a number, so the word is right on either byte order: R 11, G 22, B 33, A FF (hex)
    // becomes FF112233. The four bytes are all read before memcpy overwrites them.
    const Uint32 argb = (Uint32{pixels[at + 3]} << 24) | (Uint32{pixels[at]} << 16) | (Uint32{pixels[at + 1]} << 8) |
                        Uint32{pixels[at + 2]};
    std::memcpy(pixels + at, &argb, sizeof(argb));
  }
  return PicturePixels(surface.release());
}

// The loader decodes the whole picture in one call, so shouldStop can be asked only once, before
// it starts.
std::optional<PicturePixels> DecodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                        std::string& problem, const DecodeStop& shouldStop) {
  // SDL_RWFromConstMem takes the size as an int.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    problem = "picture is too many bytes";
    return std::nullopt;
  }
  if (shouldStop && shouldStop()) {
    problem = kDecodeStopped;
    return std::nullopt;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    problem = std::string("picture could not be read: ") + SDL_GetError();
    return std::nullopt;
  }
  // The JPEG loader alone: IMG_LoadTyped_RW still sniffs every format it knows first, and would
  // hand bytes that merely begin like a JPEG to its SVG, TIFF or XCF readers.
  SurfaceHolder decoded(IMG_LoadJPG_RW(stream));
  // Closed before the result is looked at, so a failed decode closes it as well.
  SDL_RWclose(stream);
  if (decoded == nullptr) {
    problem = std::string("picture could not be decoded: ") + IMG_GetError();
    return std::nullopt;
  }
  // The header's size passed the limits earlier; this checks the surface the loader really
  // produced. The text from OverLimits is replaced, since a mismatch with the header is the more
  // useful thing to report.
  if (problem = OverLimits(decoded->w, decoded->h, limits); !problem.empty()) {
    problem = "picture decoded larger than its header said";
    return std::nullopt;
  }
  SurfaceHolder converted(SDL_ConvertSurfaceFormat(decoded.get(), kTextureFormat, 0));
  if (converted == nullptr) {
    problem = "picture could not be converted to the texture format";
    return std::nullopt;
  }
  return PicturePixels(converted.release());
}
}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes, std::string& problem) {
  if (IsPng(bytes)) {
    return ReadPngHeader(bytes, problem);
  }
  // The third byte is the 0xFF that opens the next marker; it is asked for so that two matching
  // bytes alone do not count as a JPEG.
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return ReadJpegHeader(bytes, problem);
  }
  problem = bytes.empty() ? "no bytes" : "not a PNG or JPEG picture";
  return std::nullopt;
}

// Goes from chunk to chunk by their lengths, and at never passes the end of the data. That keeps
// the subtractions from bytes.size() from wrapping round.
bool CheckPngChunks(std::span<const std::uint8_t> bytes, std::string& problem) {
  if (!IsPng(bytes)) {
    problem = "not a PNG picture";
    return false;
  }
  bool hasImageData = false;
  std::size_t at = kPngSignature.size();
  for (int index = 0;; ++index) {
    const std::string where = " at byte " + std::to_string(at);
    // Length, type, data, CRC.
    if (bytes.size() - at < 12) {
      problem = at == bytes.size() ? "PNG data ends without an IEND chunk" : "PNG data ends inside a chunk" + where;
      return false;
    }
    const std::uint32_t length = BigEndian32(bytes, at);
    const std::span<const std::uint8_t> type = bytes.subspan(at + 4, 4);
    if (length > 0x7FFFFFFFu || !IsChunkType(type)) {
      problem = "PNG chunk" + where + " has an impossible length or type";
      return false;
    }
    const std::string name(type.begin(), type.end());
    // Compared by subtraction, so a huge length cannot overflow a sum. The 12 is known to fit from
    // the check above.
    if (length > bytes.size() - at - 12) {
      problem = "PNG chunk '" + name + "'" + where + " runs past the end of the data";
      return false;
    }
    if (index == 0 && (name != "IHDR" || length != 13)) {
      problem = "PNG data does not start with its IHDR chunk";
      return false;
    }
    if (name == "IDAT") {
      hasImageData = true;
    } else if (name == "IEND") {
      // An IEND ends the walk either way; without an earlier IDAT there are no pixels to decode,
      // so it counts as a failure.
      if (!hasImageData) problem = "PNG data has no IDAT chunk";
      return hasImageData;
    }
    // Length, type and CRC take 12 bytes besides the data: IHDR at 8 with 13 bytes of data puts
    // the next chunk at 33.
    at += 12 + std::size_t{length};
  }
}

PicturePixels::PicturePixels(SDL_Surface* surface) : surface(surface) {}

PicturePixels::~PicturePixels() {
  if (surface != nullptr) SDL_FreeSurface(surface);
}

// The source is left with null, so only one of the two frees the surface.
PicturePixels::PicturePixels(PicturePixels&& other) noexcept : surface(std::exchange(other.surface, nullptr)) {}

PicturePixels& PicturePixels::operator=(PicturePixels&& other) noexcept {
  // Without this test, assigning an object to itself would free the surface it is about to keep.
  if (this != &other) {
    if (surface != nullptr) SDL_FreeSurface(surface);
    surface = std::exchange(other.surface, nullptr);
  }
  return *this;
}

int PicturePixels::width() const { return surface != nullptr ? surface->w : 0; }
int PicturePixels::height() const { return surface != nullptr ? surface->h : 0; }

// The pointer is given up before the call, so the destructor will not free a surface that has been
// passed on. Width and height are 0 afterwards.
TexturePtr PicturePixels::TakeTexture(const std::string& what) {
  return Texture::FromSurface(std::exchange(surface, nullptr), what);
}

// The order matters: the header check costs a few byte reads, and a picture over the limits is
// refused before either decoder allocates anything for it.
std::optional<PicturePixels> DecodePicturePixels(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                                 std::string& problem, const DecodeStop& shouldStop) {
  const std::optional<PictureHeader> header = ReadPictureHeader(bytes, problem);
  if (!header) {
    return std::nullopt;
  }
  if (problem = OverLimits(header->width, header->height, limits); !problem.empty()) {
    return std::nullopt;
  }
  return header->format == PictureFormat::Png ? DecodePng(bytes, limits, problem, shouldStop)
                                              : DecodeJpeg(bytes, limits, problem, shouldStop);
}

// Passes no stop function, so the decode runs to its end or fails.
TexturePtr DecodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits, const std::string& what,
                         std::string& problem) {
  std::optional<PicturePixels> pixels = DecodePicturePixels(bytes, limits, problem);
  if (!pixels) {
    return nullptr;
  }
  TexturePtr texture = pixels->TakeTexture(what);
  if (texture == nullptr) {
    problem = "picture could not be converted to the texture format";
  }
  return texture;
}

}  // namespace platform
