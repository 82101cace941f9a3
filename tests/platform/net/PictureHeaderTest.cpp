/*
 * Feeds hand-built PNG and JPEG headers to ReadPictureHeader and checks the size it returns or the
 * reason it gives for refusing. The builders write just the bytes up to and around the size, with
 * no image data, so a pass shows that nothing is decoded. Damaged inputs are made by cutting a
 * good header short or changing one of its fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/PictureDecoder.h"

namespace {
using namespace platform;

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Png(std::uint32_t width, std::uint32_t height) {
  // The length is given because the literal contains zero bytes, which would otherwise end it.
  // These 16 bytes put the width at offset 16 and the height at 20, so a cut at 20 loses the
  // height.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t value : {width, height}) {
    // Highest byte first: 640 becomes 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  }
  return bytes + std::string("\x08\x06\x00\x00\x00", 5);
}

// SOI, an APP0 segment, then a start-of-frame segment (kind given) with height and width.
std::string Jpeg(unsigned char frameMarker, int width, int height) {
  std::string bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  bytes += std::string("\xFF\xFF", 2);  // a fill byte before the marker
  bytes += static_cast<char>(frameMarker);
  bytes += std::string("\x00\x11\x08", 3);
  // JPEG stores the height before the width, each in two bytes, high byte first: 300 becomes 01
  // 2C. That makes 65535 the largest size it can state.
  for (int value : {height, width}) {
    bytes += static_cast<char>((value >> 8) & 0xFF);
    bytes += static_cast<char>(value & 0xFF);
  }
  return bytes + std::string(10, '\0');
}

TEST(PictureHeader, SizesAreReadFromTheHeaderAlone) {
  struct Case {
    const char* name;
    std::string bytes;
    int width;  // 0: refused
    int height;
    const char* problemHas;
  };
  // A huge size is accepted here, since reading the header sets no limit of its own.
  const Case cases[] = {
      {"png", Png(640, 480), 640, 480, ""},
      {"png claiming 100000 square", Png(100000, 100000), 100000, 100000, ""},
      {"png of zero width", Png(0, 10), 0, 0, "impossible size"},
      {"png cut before its size", Png(640, 480).substr(0, 20), 0, 0, "cut off"},
      {"baseline jpeg", Jpeg(0xC0, 300, 200), 300, 200, ""},
      {"progressive jpeg", Jpeg(0xC2, 65535, 65535), 65535, 65535, ""},
      {"jpeg whose size comes later (DNL)", Jpeg(0xC0, 300, 0), 0, 0, "no size"},
      {"jpeg with a huffman table where a frame would be", Jpeg(0xC4, 300, 200).substr(0, 42), 0, 0, ""},
      {"jpeg whose image data comes first", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), 0, 0, "before its size"},
      {"jpeg cut off", Jpeg(0xC0, 300, 200).substr(0, 24), 0, 0, "cut off"},
      {"gif", "GIF89a\x01\x00\x01\x00", 0, 0, "not a PNG or JPEG"},
      {"nothing", "", 0, 0, "no bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const auto header = ReadPictureHeader(Bytes(c.bytes), problem);
    if (c.width > 0) {
      // Stops the test on failure, because the next lines dereference the header.
      ASSERT_TRUE(header.has_value()) << problem;
      EXPECT_EQ(header->width, c.width);
      EXPECT_EQ(header->height, c.height);
    } else {
      EXPECT_FALSE(header.has_value());
      EXPECT_NE(problem.find(c.problemHas), std::string::npos) << problem;
    }
  }
}

}  // namespace
