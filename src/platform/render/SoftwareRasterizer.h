#pragma once

#include <cstdint>

struct SDL_Surface;

namespace platform {

class RenderContext;

// Draws a frame's triangles into a 32-bit XRGB surface on the CPU: the game's software renderer,
// used headless and for windows without an accelerated renderer, so both give the same pixels.
//
// SDL's own software renderer walks every pixel of each triangle's bounding box and is slow with
// per-vertex colours; this one walks spans and takes fast paths for what the game draws most:
// flat colours, vertical gradients (colour constant along a row) and opaque fills.
//
// Coverage: a pixel belongs to a triangle when its centre lies inside, with left and top edges
// inclusive and right and bottom edges exclusive, so triangles that share an edge never draw a
// pixel twice (translucent shapes show no seams). Textures are sampled nearest-texel, clamped at
// the edges, and modulated by the vertex colour; alpha blends source over destination.
class SoftwareRasterizer {
 public:
  static void Clear(SDL_Surface* target, std::uint32_t xrgb);
  static void Draw(const RenderContext& context, SDL_Surface* target);
};

}  // namespace platform
