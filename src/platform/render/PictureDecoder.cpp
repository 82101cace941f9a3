/*
 * Reads a picture's format and size from its first bytes, and decodes it into a texture only once
 * that size is within the caller's limit. ReadPictureHeader picks the PNG or JPEG reader by
 * signature, and DecodePicture runs it first, then hands the same bytes to SDL_image and checks
 * the decoded size again. Every path that returns nothing puts its reason in problem; success
 * leaves problem untouched.
 */
#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The caller must have checked that four bytes exist at this position. Each is widened to unsigned
// before shifting, as a byte of 0x80 or more shifted by 24 would not fit an int.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

int BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) { return (bytes[at] << 8) | bytes[at + 1]; }

// The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk name at 12, and 4 each for width
// at 16 and height at 20.
std::optional<PictureHeader> ReadPngHeader(std::span<const std::uint8_t> bytes, std::string& problem) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
  if (bytes.size() < 24 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
    problem = "PNG header is cut off or has no IHDR chunk";
    return std::nullopt;
  }
  const std::uint32_t width = BigEndian32(bytes, 16);
  const std::uint32_t height = BigEndian32(bytes, 20);
  // The upper bound also ensures that the casts to int below keep the value.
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

// Walks from segment to segment until a start-of-frame gives the size, without looking inside the
// others. Each round moves forward by at least one byte, so the loop ends on any input.
std::optional<PictureHeader> ReadJpegHeader(std::span<const std::uint8_t> bytes, std::string& problem) {
  std::size_t at = 2;  // past SOI
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF) {
      problem = "JPEG has no marker where one belongs";
      return std::nullopt;
    }
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // TEM, the restart markers and SOI stand alone; reading a length after them would take the
    // next marker for a number.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    // End of image or start of scan: past this point comes no frame header that could still give
    // the size in time.
    if (marker == 0xD9 || marker == 0xDA) {
      problem = "JPEG image data starts before its size is given";
      return std::nullopt;
    }
    if (at + 4 > bytes.size()) {
      break;
    }
    // The length counts its own two bytes but not the marker, so less than 2 cannot be right.
    const int length = BigEndian16(bytes, at + 2);
    if (length < 2) {
      problem = "JPEG segment has an impossible length";
      return std::nullopt;
    }
    // Height sits at offset 5 and width at 7, so nine bytes from the marker are needed. If they
    // are not there, the break leads to the cut-off message.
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
    // From position 2, a segment of length 16 puts the next marker at 2 + 2 + 16 = 20. A length
    // past the end simply ends the loop.
    at += 2 + static_cast<std::size_t>(length);
  }
  problem = "JPEG header is cut off before its size";
  return std::nullopt;
}

void EnsureImageLibrary() {
  // A function-local static is initialised once even when several threads arrive together, so
  // IMG_Init runs a single time.
  static const bool isInitialised = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)isInitialised;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes, std::string& problem) {
  if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
    return ReadPngHeader(bytes, problem);
  }
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return ReadJpegHeader(bytes, problem);
  }
  problem = bytes.empty() ? "no bytes" : "not a PNG or JPEG picture";
  return std::nullopt;
}

TexturePtr DecodePicture(std::span<const std::uint8_t> bytes, int maxSide, const std::string& what,
                         std::string& problem) {
  const std::optional<PictureHeader> header = ReadPictureHeader(bytes, problem);
  if (!header) {
    return nullptr;
  }
  const auto tooLarge = [maxSide](int width, int height) { return width > maxSide || height > maxSide; };
  // Checked before decoding, since a small file can declare a huge picture and unpacking it would
  // cost the memory. A side equal to maxSide is allowed.
  if (tooLarge(header->width, header->height)) {
    problem = "picture of " + std::to_string(header->width) + "x" + std::to_string(header->height) +
              " pixels is larger than the limit of " + std::to_string(maxSide) + " per side";
    return nullptr;
  }
  // SDL takes the byte count as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    problem = "picture is too many bytes";
    return nullptr;
  }
  EnsureImageLibrary();
  // The stream reads the caller's bytes in place, so they must stay alive until loading returns.
  // The 1 passed to the loader makes it close the stream, on failure too.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    problem = std::string("picture could not be read: ") + SDL_GetError();
    return nullptr;
  }
  // Decoded as the format its header was checked for, never as one SDL_image guesses otherwise.
  SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, header->format == PictureFormat::Png ? "PNG" : "JPG");
  if (surface == nullptr) {
    problem = std::string("picture could not be decoded: ") + IMG_GetError();
    return nullptr;
  }
  // The limit has to hold for what was really decoded, not just for what the header declared.
  if (tooLarge(surface->w, surface->h)) {
    problem = "picture decoded larger than its header said";
    SDL_FreeSurface(surface);
    return nullptr;
  }
  TexturePtr texture = Texture::FromSurface(surface, what);
  if (texture == nullptr) {
    problem = "picture could not be converted to the texture format";
  }
  return texture;
}

}  // namespace platform
