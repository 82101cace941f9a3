#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Texture.h"

namespace {
using namespace platform;

constexpr int kWidth = 160;
constexpr int kHeight = 96;

struct Soup {
  struct Piece {
    std::vector<ShapeVertex> vertices;
    Texture* texture = nullptr;
    glm::vec4 viewport{0.0f};  // zero: the whole screen
  };
  std::vector<Piece> pieces;
};

// Random triangles of every kind the rasterizer tells apart: flat, shaded along rows or across
// them, opaque, translucent or invisible, textured, in the whole screen or in a viewport.
Soup MakeSoup(unsigned seed, const std::vector<TexturePtr>& textures) {
  // The generator is seeded only here, so a failing seed rebuilds the same pieces when run again
  // with the same build. The standard distributions may give other numbers with another library.
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // Kind 0 gives alpha 1, kind 1 a random alpha, and kind 2 alpha 0.
  auto color = [&](int alphaKind) {
    float alpha = alphaKind == 0 ? 1.0f : alphaKind == 1 ? uniform(0.0f, 1.0f) : 0.0f;
    return Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), alpha};
  };
  Soup soup;
  glm::vec4 viewport{0.0f};
  for (int i = 0; i < 120; ++i) {
    // A viewport stays in force for the pieces that follow until the next change, about 15 pieces
    // later on average, so triangles in the same viewport also overlap each other.
    if (pick(15) == 0) {
      viewport = pick(2) == 0 ? glm::vec4(0.0f)
                              : glm::vec4(uniform(-10, 60), uniform(-10, 40), uniform(20, 120), uniform(20, 80));
    }
    Soup::Piece piece;
    piece.viewport = viewport;
    // Mostly wide opaque shapes (the occluders), then thin and small ones.
    float size = pick(3) == 0 ? 200.0f : pick(2) == 0 ? 40.0f : 8.0f;
    // Centres may lie up to 20 pixels outside the picture, so triangles crossing an edge are
    // covered too.
    glm::vec2 centre{uniform(-20, kWidth + 20), uniform(-20, kHeight + 20)};
    // Half of the pieces are opaque, one in six is invisible (1/2 * 1/3) and one in three is
    // translucent.
    int alphaKind = pick(4) < 2 ? 0 : pick(3) == 0 ? 2 : 1;
    // Kind 0 is flat, 1 has its own colour at each corner, 2 is shaded by height and 3 is flat
    // with a texture.
    int kind = pick(4);
    Color flat = color(alphaKind);
    for (int k = 0; k < 3; ++k) {
      ShapeVertex v;
      v.position = {centre.x + uniform(-size, size), centre.y + uniform(-size, size), 0.0f};
      v.uv = {uniform(-0.2f, 1.2f), uniform(-0.2f, 1.2f)};
      v.color = kind == 1 ? color(alphaKind) : flat;
      if (kind == 2) {  // shaded by height only
        // Maps the height within the triangle's range to 0..1: with size 40, a corner 20 below the
        // centre gives (20 + 40) / 80 = 0.75. Colour is then linear in y, so it stays constant
        // along a row.
        float t = (v.position.y - centre.y + size) / (2.0f * size);
        v.color = {flat.r * t, flat.g, flat.b * (1.0f - t), flat.a};
      }
      piece.vertices.push_back(v);
    }
    if (kind == 3) {
      // The piece borrows the texture, so the vector of textures must outlive the soup.
      piece.texture = textures[static_cast<std::size_t>(pick(static_cast<int>(textures.size())))].get();
    }
    soup.pieces.push_back(piece);
  }
  return soup;
}

void Add(RenderContext& context, const Soup::Piece& piece) {
  // The exact comparison is enough: a random viewport is at least 20 wide and high, so it can't
  // equal the zero marker.
  if (piece.viewport == glm::vec4(0.0f)) {
    context.BeginScreen();
  } else {
    context.BeginScreen(piece.viewport);
  }
  context.AddTriangles(piece.vertices, piece.texture);
}

std::vector<std::uint32_t> Pixels(const RenderBackend& backend) {
  std::vector<std::uint32_t> pixels;
  // Row by row, so pixel x,y lands at index y * kWidth + x; the failure message below reverses
  // this.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      pixels.push_back(backend.ReadPixel(x, y));
    }
  }
  return pixels;
}

// Pixels covered by later opaque triangles are skipped; the picture must be exactly the one that
// drawing every triangle on its own, in order, gives, and the same on one thread as on several.
TEST(SoftwareRasterizer, SkippingHiddenPixelsKeepsThePicture) {
  std::vector<TexturePtr> textures;
  for (int size : {1, 5, 16}) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < size * size; ++i) {
      std::uint8_t alpha = i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : static_cast<std::uint8_t>(i * 37);
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 53), static_cast<std::uint8_t>(i * 11), 200, alpha});
    }
    textures.push_back(Texture::FromPixels(size, size, rgba, "test"));
  }
  auto whole = RenderBackend::CreateHeadless(kWidth, kHeight);
  auto oneByOne = RenderBackend::CreateHeadless(kWidth, kHeight);
  ASSERT_TRUE(whole && oneByOne);
  SoftwareRasterizer serial(1);
  SoftwareRasterizer banded(4);
  ASSERT_EQ(banded.threadCount(), 4);
  SDL_Surface* surfaces[2] = {SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888),
                              SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)};
  ASSERT_TRUE(surfaces[0] && surfaces[1]);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Soup soup = MakeSoup(seed, textures);
    auto background = [](RenderContext& context) {
      context.BeginFrame({kWidth, kHeight}, nullptr);
      context.AddScreenRect({0, 0, kWidth, kHeight}, Color::FromRgb(0x203040), Color::FromRgb(0x807060));
      context.SetScreenCovered(true);
    };
    RenderContext all;
    background(all);
    for (const Soup::Piece& piece : soup.pieces) {
      Add(all, piece);
    }
    whole->Draw(all);

    RenderContext single;
    background(single);
    oneByOne->Draw(single);
    for (const Soup::Piece& piece : soup.pieces) {
      single.BeginFrame({kWidth, kHeight}, nullptr);
      single.SetScreenCovered(true);  // draw over the last picture
      Add(single, piece);
      oneByOne->Draw(single);
    }
    std::vector<std::uint32_t> expected = Pixels(*oneByOne);
    std::vector<std::uint32_t> actual = Pixels(*whole);
    auto differ = std::mismatch(expected.begin(), expected.end(), actual.begin()).first - expected.begin();
    ASSERT_EQ(differ, static_cast<std::ptrdiff_t>(expected.size()))
        << "seed " << seed << ": first difference at pixel " << differ % kWidth << "," << differ / kWidth;

    serial.Draw(all, surfaces[0]);
    banded.Draw(all, surfaces[1]);
    for (int y = 0; y < kHeight; ++y) {
      const auto* one = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surfaces[0]->pixels) +
                                                               y * surfaces[0]->pitch);
      const auto* four = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surfaces[1]->pixels) +
                                                                y * surfaces[1]->pitch);
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(one[x] & 0xFFFFFF, four[x] & 0xFFFFFF) << "seed " << seed << " at " << x << "," << y;
        ASSERT_EQ(one[x] & 0xFFFFFF, actual[static_cast<std::size_t>(y * kWidth + x)]) << "seed " << seed;
      }
    }
  }
  SDL_FreeSurface(surfaces[0]);
  SDL_FreeSurface(surfaces[1]);
}

}  // namespace
