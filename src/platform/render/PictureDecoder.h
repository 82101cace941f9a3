#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/Texture.h"

namespace platform {

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

// The format and pixel size a PNG or JPEG declares in its header, read without decoding anything.
// nullopt with problem set for any other bytes, a cut-off header or a size of zero.
std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes, std::string& problem);

// Decodes a PNG or JPEG from memory. The header's size is checked against maxSide (pixels, width and
// height each) before any pixel memory is taken, so a hostile picture cannot exhaust memory.
// nullptr with problem set when refused or undecodable; never throws.
TexturePtr DecodePicture(std::span<const std::uint8_t> bytes, int maxSide, const std::string& what,
                         std::string& problem);

}  // namespace platform
