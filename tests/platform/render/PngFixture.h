#pragma once

// PNG files built byte by byte for the picture tests: any size, interlaced or not, and the broken
// shapes a hostile server sends. Pixels are RGBA, 8 bits a channel, stored uncompressed.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace png_fixture {

inline std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// Length, type, data and CRC; declaredLength stands in for the real length when given.
inline std::string Chunk(const std::string& type, const std::string& data, long long declaredLength = -1) {
  const auto length =
      static_cast<std::uint32_t>(declaredLength >= 0 ? declaredLength : static_cast<long long>(data.size()));
  return BigEndian(length) + type + data + BigEndian(Crc32(type + data));
}

inline const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

inline std::string Ihdr(std::uint32_t width, std::uint32_t height, bool isInterlaced = false) {
  // 8 bits, colour type 6 (RGBA), deflate, adaptive filtering, interlace.
  return Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00", 4) +
                           static_cast<char>(isInterlaced ? 1 : 0));
}

// A zlib stream of stored (uncompressed) blocks.
inline std::string Zlib(const std::string& data) {
  std::string out("\x78\x01", 2);
  std::size_t at = 0;
  do {
    const std::size_t size = std::min<std::size_t>(data.size() - at, 65535);
    const bool isLast = at + size == data.size();
    const auto length = static_cast<std::uint16_t>(size);
    out += static_cast<char>(isLast ? 1 : 0);
    out += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    out += {static_cast<char>(~length & 0xFF), static_cast<char>((~length >> 8) & 0xFF)};
    out += data.substr(at, size);
    at += size;
  } while (at < data.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (unsigned char byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return out + BigEndian((b << 16) | a);
}

// Rows of the picture's scanlines as the encoder stores them: each row a filter byte (none) and its
// pixels; an interlaced picture as its seven Adam7 passes in turn.
inline std::string Scanlines(int width, int height, const std::vector<std::uint8_t>& rgba, bool isInterlaced) {
  struct Pass {
    int x0, y0, dx, dy;
  };
  const std::vector<Pass> passes = isInterlaced
                                       ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                       : std::vector<Pass>{{0, 0, 1, 1}};
  std::string out;
  for (const Pass& pass : passes) {
    if (pass.x0 >= width) continue;  // an empty pass has no rows at all
    for (int y = pass.y0; y < height; y += pass.dy) {
      out += '\0';
      for (int x = pass.x0; x < width; x += pass.dx) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        out.append(reinterpret_cast<const char*>(&rgba[at]), 4);
      }
    }
  }
  return out;
}

inline std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba, bool isInterlaced = false) {
  return kSignature + Ihdr(width, height, isInterlaced) +
         Chunk("IDAT", Zlib(Scanlines(width, height, rgba, isInterlaced))) + Chunk("IEND", "");
}

// A pattern no two neighbouring pixels share: shows a pixel put in the wrong place.
inline std::vector<std::uint8_t> Pattern(int width, int height) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 23),
                               static_cast<std::uint8_t>(x * 5 + y * 3), static_cast<std::uint8_t>(255 - x - y)});
    }
  }
  return rgba;
}

// An honest 4x4 header, then an ancillary text chunk that claims far more bytes than follow: what
// sent the previous decoder into an endless loop. total is the file's size in bytes (at least 80).
inline std::string MalformedPng(std::size_t total = 80) {
  std::string bytes = kSignature + Ihdr(4, 4);
  bytes += BigEndian(100000) + "tEXt";
  bytes += std::string(total - bytes.size() - 4, 'x');
  return bytes + BigEndian(0);
}

// A header claiming the size given and nothing after it.
inline std::string HeaderOnlyPng(std::uint32_t width, std::uint32_t height) { return kSignature + Ihdr(width, height); }

}  // namespace png_fixture
