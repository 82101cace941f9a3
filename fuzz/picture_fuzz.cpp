// The path a downloaded picture takes, run on whatever bytes a server may send: the header, the PNG
// chunk walk and the decode (libspng, or SDL_image for JPEG) under the game's own limits, on the
// calling thread. Any crash, sanitizer report or broken promise below is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "platform/net/NetLimits.h"
#include "platform/render/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const platform::NetLimits net;  // the shipped defaults
  const platform::PictureLimits limits{net.maxPictureSide, net.maxPicturePixels};

  std::string problem;
  std::optional<platform::PicturePixels> pixels = platform::DecodePicturePixels(bytes, limits, problem);
  if (!pixels) {
    if (problem.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const int width = pixels->width();
  const int height = pixels->height();
  if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide ||
      std::int64_t{width} * height > limits.maxPixels) {
    std::abort();  // decoded past the limits the header was checked against
  }
  std::string headerProblem;
  const std::optional<platform::PictureHeader> header = platform::ReadPictureHeader(bytes, headerProblem);
  if (!header) std::abort();
  if (header->format == platform::PictureFormat::Png) {
    std::string chunkProblem;
    if (!platform::CheckPngChunks(bytes, chunkProblem)) std::abort();      // a broken chunk list was decoded anyway
    if (header->width != width || header->height != height) std::abort();  // not the size that was checked
  }
  return 0;
}
