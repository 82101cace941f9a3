/*
 * Builds PNG files in memory, valid ones and broken ones, and checks what the chunk check and the
 * picture decoder make of them. Refusals are compared by a fragment of the problem text, which
 * shows the right check fired and not merely some check. Accepted pictures are compared by size
 * and, in the pattern test, pixel by pixel. The last test counts how often a decode asks whether
 * to stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PngFixture.h"
#include "platform/render/PictureDecoder.h"

namespace {
using namespace platform;
using namespace png_fixture;

// Views the string's bytes without copying them, so the string must outlive the span. A temporary
// passed straight into a decode call lives until that full statement ends.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(PngChunks, EveryChunkMustLieInsideTheDataUpToAnIend) {
  const std::string good = Png(4, 4, Pattern(4, 4));
  struct Case {
    const char* name;
    std::string bytes;
    const char* problemHas;  // "" when the structure holds
  };
  // The offsets follow from the PNG layout: 8 signature bytes and a 25-byte IHDR chunk put the
  // next chunk at byte 33. The empty IEND takes 12 bytes, so cutting 12 removes exactly it,
  // cutting 20 also takes 8 bytes off IDAT, and cutting 5 leaves 7 bytes, one short of a length
  // and type.
  const Case cases[] = {
      {"well formed", good, ""},
      {"bytes after IEND are ignored", good + "trailing", ""},
      {"ancillary chunk running past the end, 80 bytes", MalformedPng(80), "'tEXt' at byte 33 runs past the end"},
      {"the same, 376 bytes", MalformedPng(376), "runs past the end"},
      {"IDAT running past the end", good.substr(0, good.size() - 20), "'IDAT' at byte 33 runs past the end"},
      {"no IEND", good.substr(0, good.size() - 12), "without an IEND"},
      {"cut inside a chunk header", good.substr(0, good.size() - 5), "ends inside a chunk"},
      {"no IDAT", kSignature + Ihdr(4, 4) + Chunk("IEND", ""), "no IDAT"},
      {"IHDR not first", kSignature + Chunk("tEXt", "a") + Ihdr(4, 4), "does not start with its IHDR"},
      {"IHDR of the wrong length", kSignature + Chunk("IHDR", "short") + Chunk("IEND", ""), "IHDR"},
      {"length over 2^31", kSignature + Ihdr(4, 4) + Chunk("tEXt", "a", 0x80000000LL), "impossible length"},
      {"type that is not letters", kSignature + Ihdr(4, 4) + Chunk("t\x01Xt", "a"), "impossible length or type"},
      {"not a PNG", "GIF89a", "not a PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const bool holds = CheckPngChunks(Bytes(c.bytes), problem);
    if (std::string(c.problemHas).empty()) {
      EXPECT_TRUE(holds) << problem;
    } else {
      EXPECT_FALSE(holds);
      EXPECT_NE(problem.find(c.problemHas), std::string::npos) << problem;
    }
  }
}

// Odd sizes leave some interlace passes short or empty.
TEST(PictureDecoder, PlainAndInterlacedPngsGiveEveryPixelInItsPlace) {
  for (const bool isInterlaced : {false, true}) {
    // At 3x2 interlaced, the second pass starts at column 4 and the third at row 4, so both are
    // empty; the remaining passes share the six pixels.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{13, 9}, {1, 1}, {3, 2}}) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (isInterlaced ? " interlaced" : ""));
      const std::vector<std::uint8_t> rgba = Pattern(width, height);
      std::string problem;
      const TexturePtr texture = DecodePicture(Bytes(Png(width, height, rgba, isInterlaced)), {}, "pattern", problem);
      // Fatal checks, because the loops below read through the texture and rely on its size.
      ASSERT_NE(texture, nullptr) << problem;
      ASSERT_EQ(texture->width(), width);
      ASSERT_EQ(texture->height(), height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
          // PixelRgba packs red into the highest byte and alpha into the lowest. Pattern gives
          // pixel (2,1) the bytes 34, 23, 13, 252, so 0x22170DFC is expected there.
          const std::uint32_t expected = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                         (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
          ASSERT_EQ(texture->PixelRgba(x, y), expected) << "at " << x << "," << y;
        }
      }
    }
  }
}

TEST(PictureDecoder, RefusalsComeFromTheHeaderTheChunksOrTheDecoder) {
  const std::string good = Png(13, 9, Pattern(13, 9));
  // The chunk list is well formed and its checksums are right, so only the decoder can object.
  const std::string badZlib = kSignature + Ihdr(13, 9) + Chunk("IDAT", "\x7F\x01 not zlib") + Chunk("IEND", "");
  const std::string textWithBadCrc = [&] {
    // The explicit length keeps the zero byte inside the text: 7 + 1 + 2 = 10.
    std::string chunk = Chunk("tEXt", std::string("Comment\0hi", 10));
    // The last byte of a chunk belongs to its CRC, so one flipped bit breaks the checksum and
    // leaves the data alone. Byte 33 below is where IHDR ends.
    chunk.back() ^= 0x01;
    return good.substr(0, 33) + chunk + good.substr(33);
  }();
  // A JPEG's start and frame header (257x257), then a drawing that a looser loader would render.
  const std::string jpegOverSvg =
      std::string("\xFF\xD8\xFF\xC0\x01\x01\x08\x01\x01\x01\x01", 11) +
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="13"><rect width="13" height="13"/></svg>)";
  struct Case {
    const char* name;
    std::string bytes;
    PictureLimits limits;
    const char* problemHas;  // "" when it decodes
  };
  // Each limit is tried on its own: 2048x2048 has sides under 4096 but four times the allowed
  // pixels, while 5000x1 has few pixels but too long a side. The 13x9 picture has 117 pixels, so a
  // budget of 117 passes and 116 refuses.
  const Case cases[] = {
      // Header-only files: a refusal here never reached the chunk walk or the decoder.
      {"over the pixel budget", HeaderOnlyPng(2048, 2048), {4096, 1024 * 1024}, "2048x2048 pixels is over the budget"},
      {"wider than the side limit", HeaderOnlyPng(5000, 1), {4096, 1024 * 1024}, "larger than the limit of 4096"},
      {"exactly the pixel budget", good, {4096, 13 * 9}, ""},
      {"one pixel over the budget", good, {4096, 13 * 9 - 1}, "over the budget of 116 pixels"},
      {"exactly the side limit", good, {13, 1024}, ""},
      {"malformed chunk list", MalformedPng(200), {}, "runs past the end"},
      {"pixel data that is not zlib", badZlib, {}, "could not be decoded"},
      {"a JPEG header over an SVG drawing is read as a JPEG only", jpegOverSvg, {}, "could not be decoded"},
      {"broken checksum on a text chunk: the chunk is dropped", textWithBadCrc, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const std::optional<PicturePixels> pixels = DecodePicturePixels(Bytes(c.bytes), c.limits, problem);
    if (std::string(c.problemHas).empty()) {
      ASSERT_TRUE(pixels.has_value()) << problem;
      // Holds for each accepted case because they are all built from the same 13x9 picture.
      EXPECT_EQ(pixels->width(), 13);
    } else {
      EXPECT_FALSE(pixels.has_value());
      EXPECT_NE(problem.find(c.problemHas), std::string::npos) << problem;
    }
  }
}

TEST(PictureDecoder, ADecodeAskedToStopEndsBetweenRows) {
  const std::string png = Png(8, 40, Pattern(8, 40));
  int asked = 0;
  std::string problem;
  // Says stop on the fifth call only. A decoder that went on asking would be told to continue and
  // would push the count past 5, which the last check would show.
  const auto pixels = DecodePicturePixels(Bytes(png), {}, problem, [&asked] { return ++asked == 5; });
  EXPECT_FALSE(pixels.has_value());
  EXPECT_EQ(problem, kDecodeStopped);
  EXPECT_EQ(asked, 5) << "nothing was decoded past the row it stopped at";
}

}  // namespace
