#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace platform {

class BandWorkers;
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
//
// Hidden pixels are skipped: the frame's rows are first walked from the last triangle to the
// first, and a pixel that a later opaque triangle paints over is never drawn (a sky behind the
// hills, hills behind the ground). The picture is the same as drawing everything in order.
//
// Every row is worked out on its own, so bands of rows are drawn on up to four threads (where the
// machine has the cores); the pixels are the same whatever the number of threads.
class SoftwareRasterizer {
 public:
  // threads counts the calling thread; 0 picks from the machine's cores (at most 4).
  explicit SoftwareRasterizer(int threads = 0);
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  static void Clear(SDL_Surface* target, std::uint32_t xrgb);
  // Keeps its work buffers between frames.
  void Draw(const RenderContext& context, SDL_Surface* target);
  int threadCount() const;

  // A visible part [x0, x1) of a triangle's row y whose whole span starts at from.
  struct Span {
    std::int16_t y, from, x0, x1;
  };
  // A triangle that covers pixel centres, with its rows [yStart, yEnd) inside its clip.
  struct Triangle {
    std::uint32_t batch;
    std::uint32_t firstVertex;
    int yStart, yEnd;
  };

 private:
  // Pixels of one row known to be painted opaquely by the triangles walked so far: a few
  // disjoint runs [left, right), sorted. Keeping fewer than all of them only costs speed.
  struct RowCover {
    static constexpr int kRuns = 4;
    int count = 0;
    std::int16_t left[kRuns] = {}, right[kRuns] = {};
    void Add(int x0, int x1) {
      // Mostly the span touches one run (the neighbouring strip of the same shape): extend it.
      int first = 0;
      while (first < count && right[first] < x0) {
        ++first;
      }
      if (first < count && left[first] <= x1 && (first + 1 == count || left[first + 1] > x1)) {
        if (x0 < left[first]) left[first] = static_cast<std::int16_t>(x0);
        if (x1 > right[first]) right[first] = static_cast<std::int16_t>(x1);
        return;
      }
      Insert(first, x0, x1);
    }
    void Insert(int first, int x0, int x1);
  };

  // One band's work buffers, kept between frames.
  struct Band {
    struct Drawn {
      std::uint32_t triangle, firstSpan, spanCount;
    };
    std::vector<Span> spans;
    std::vector<Drawn> drawn;  // triangles with visible spans, last triangle first
    std::vector<RowCover> cover;
    // One bit per row wholly covered (nothing drawn earlier can show there).
    std::vector<std::uint64_t> hiddenRows;
  };
  struct Frame;
  void DrawBand(const Frame& frame, Band& band, int bandY0, int bandY1) const;

  std::vector<Triangle> triangles;
  std::vector<Band> bands;
  std::unique_ptr<BandWorkers> workers;
};

}  // namespace platform
